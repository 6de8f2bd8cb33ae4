// A seeded bot plays whole games of the block puzzle through the automation driver, as QA scripts
// do: into the game through the hub's launcher, pieces taken, turned and dropped with the finger
// on what it reads off the scene, until no piece fits; then once more through Play again, and
// back to the hub with the round home control. The stored best ("match3030") must never go down,
// and the hub must upload it to the player's record on the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

struct Point {
  double x = 0, y = 0;
};

struct TrayPiece {
  std::string path;
  std::vector<std::pair<int, int>> cells;  // (row, column) offsets from its first unit
  std::vector<std::string> colours;
  Point firstUnit;                         // world
  Point pieceCentre;                       // world
  double scale = 1;
};

struct Move {
  const TrayPiece* piece = nullptr;
  int row = 0, column = 0;
  int score = -1;
};

class Bot {
 public:
  static constexpr int kMaxMoves = 300;

  explicit Bot(HubSession& hub) : hub_(hub) {}

  json get(const std::string& path) { return hub_.must({{"cmd", "get"}, {"path", path}}); }
  std::vector<std::string> children(const std::string& path) {
    json r = hub_.send({{"cmd", "children"}, {"path", path}});
    std::vector<std::string> names;
    if (r.value("ok", false))
      for (const auto& n : r["names"]) names.push_back(n);
    return names;
  }
  bool shown(const std::string& path) {
    json r = get(path);
    return r["exists"] == true && r["activeInHierarchy"] == true;
  }
  int storedBest() {
    json r = hub_.must({{"cmd", "pref"}, {"key", "match3030"}});
    return r["exists"] == true ? r["int"].get<int>() : 0;
  }

  // World to viewport, from two cells at opposite corners of the board.
  void calibrate() {
    const json a = get("//Cell_0_0"), b = get("//Cell_9_9");
    ASSERT_EQ(a["exists"], true);
    sx_ = (b["screen"][0].get<double>() - a["screen"][0].get<double>()) / (b["world"][0].get<double>() - a["world"][0].get<double>());
    sy_ = (b["screen"][1].get<double>() - a["screen"][1].get<double>()) / (b["world"][1].get<double>() - a["world"][1].get<double>());
    ox_ = a["screen"][0].get<double>() - sx_ * a["world"][0].get<double>();
    oy_ = a["screen"][1].get<double>() - sy_ * a["world"][1].get<double>();
    cell0_ = {a["world"][0].get<double>(), a["world"][1].get<double>()};
    spacing_ = (b["world"][0].get<double>() - a["world"][0].get<double>()) / 9;
  }
  Point viewport(Point w) const { return {ox_ + sx_ * w.x, oy_ + sy_ * w.y}; }
  Point cellCentre(int r, int c) const { return {cell0_.x + spacing_ * c, cell0_.y - spacing_ * r}; }

  // The placed units by cell, with their colours.
  std::map<std::pair<int, int>, std::string> board() {
    std::map<std::pair<int, int>, std::string> units;
    for (const std::string& name : children("//GameManager5")) {
      int r = 0, c = 0;
      if (std::sscanf(name.c_str(), "Unit_%d_%d", &r, &c) != 2) continue;
      units[{r, c}] = get("//GameManager5/" + name)["color"];
    }
    return units;
  }

  std::vector<TrayPiece> tray() {
    std::vector<TrayPiece> pieces;
    for (const std::string& name : children("//polyominoHolder")) {
      if (name.rfind("Piece", 0) != 0) continue;
      TrayPiece p;
      p.path = "//polyominoHolder/" + name;
      const json piece = get(p.path);
      p.pieceCentre = {piece["world"][0], piece["world"][1]};
      p.scale = piece["scale"][0];
      std::optional<Point> first;
      for (const std::string& unit : children(p.path)) {
        const json u = get(p.path + "/" + unit);
        if (u["exists"] != true) continue;
        const Point w{u["world"][0], u["world"][1]};
        if (!first) first = w;
        const double step = spacing_ * p.scale;
        p.cells.push_back({int(std::lround(-(w.y - first->y) / step)), int(std::lround((w.x - first->x) / step))});
        p.colours.push_back(u["color"]);
      }
      if (!first) continue;
      p.firstUnit = *first;
      pieces.push_back(p);
    }
    return pieces;
  }

  // Any placement that fits, drawn from the bot's own seeded source, so a seeded game always gets
  // the same moves; touching its own colour makes it likelier, so groups clear now and then and
  // the board still fills up in the end.
  Move chooseMove(const std::vector<TrayPiece>& pieces, const std::map<std::pair<int, int>, std::string>& units) {
    std::vector<Move> fitting;
    for (const TrayPiece& p : pieces)
      for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
          int score = 0;
          bool fits = true;
          for (std::size_t i = 0; i < p.cells.size() && fits; ++i) {
            const int rr = r + p.cells[i].first, cc = c + p.cells[i].second;
            fits = rr >= 0 && cc >= 0 && rr < 10 && cc < 10 && !units.count({rr, cc});
            for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
              auto it = units.find({rr + dr, cc + dc});
              if (it != units.end() && it->second == p.colours[i]) ++score;
            }
          }
          if (fits) fitting.push_back({&p, r, c, score});
        }
    if (fitting.empty()) return {};
    std::vector<double> weights;
    for (const Move& m : fitting) weights.push_back(1.0 + m.score);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return fitting[pick(random_)];
  }

  void pointer(const char* phase, Point world) {
    const Point v = viewport(world);
    hub_.must({{"cmd", "pointer"}, {"phase", phase}, {"x", v.x}, {"y", v.y}});
  }

  void drop(const Move& m) {
    const TrayPiece& p = *m.piece;
    pointer("down", p.firstUnit);
    hub_.must({{"cmd", "frames"}, {"n", 2}});
    // Held at full size three units above the finger.
    const Point target = cellCentre(m.row, m.column);
    const Point offset{(p.firstUnit.x - p.pieceCentre.x) / p.scale, (p.firstUnit.y - p.pieceCentre.y) / p.scale};
    const Point finger{target.x - offset.x, target.y - offset.y - 3};
    pointer("move", {(p.firstUnit.x + finger.x) / 2, (p.firstUnit.y + finger.y) / 2});
    hub_.must({{"cmd", "frames"}, {"n", 3}});
    pointer("move", finger);
    hub_.advance(1.0);
    pointer("up", finger);
    hub_.advance(0.7);
  }

  void turn(const TrayPiece& p) {
    pointer("down", p.firstUnit);
    hub_.must({{"cmd", "frames"}, {"n", 2}});
    pointer("up", p.firstUnit);
    hub_.advance(2);
  }

  // Plays until the game-over screen; returns the number of pieces dropped.
  int playOneGame() {
    calibrate();
    int moves = 0, turns = 0;
    while (!shown("//restartBtn") && moves < kMaxMoves) {
      const std::vector<TrayPiece> pieces = tray();
      if (pieces.empty()) {
        hub_.advance(0.5);
        continue;
      }
      const Move m = chooseMove(pieces, board());
      if (m.piece) {
        drop(m);
        ++moves;
        turns = 0;
      } else if (turns < 3 * int(pieces.size())) {
        turn(pieces[std::size_t(turns) % pieces.size()]);  // a turned piece may fit
        ++turns;
      } else {
        hub_.advance(1);  // nothing fits: the game-over sequence is on its way
      }
      const int best = storedBest();
      EXPECT_GE(best, lastBest_) << "the stored best went down after move " << moves;
      lastBest_ = best;
    }
    EXPECT_LT(moves, kMaxMoves) << "a game that never ends";
    return moves;
  }

  int lastBest() const { return lastBest_; }

 private:
  HubSession& hub_;
  double sx_ = 0, sy_ = 0, ox_ = 0, oy_ = 0, spacing_ = 2;
  Point cell0_;
  int lastBest_ = 0;
  std::mt19937 random_{20261224};
};

void closeDailyReward(HubSession& hub) {
  if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1)) hub.click("//gunluk_odul_panel/card/close_bt");
}

TEST(BlockPuzzleBot, WholeGamesFromTheHubKeepTheBestAndTheHubUploadsIt) {
  HubSession hub;
  const std::string uid = hub.registerAccount("puzzler@example.com");
  closeDailyReward(hub);
  hub.call("ayarlar", "ayarlar", "goto_match3030");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "match3030"; }, 3));
  Bot bot(hub);
  ASSERT_TRUE(bot.shown("//playBtn"));
  hub.click("//playBtn");
  hub.advance(0.5);

  EXPECT_GT(bot.playOneGame(), 3);
  const int firstBest = bot.storedBest();
  hub.click("//restartBtn");
  hub.advance(0.6);
  EXPECT_FALSE(bot.shown("//playBtn")) << "play again goes straight into play";
  EXPECT_GT(bot.playOneGame(), 3);
  EXPECT_GE(bot.storedBest(), firstBest);

  hub.click("//menuButtons/HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 3));
  EXPECT_EQ(hub.prefInt("from_games"), 1);
  ASSERT_TRUE(hub.waitSignedIn());
  const int best = bot.storedBest();
  EXPECT_GT(best, 0) << "two whole games and not one group cleared";
  EXPECT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/match3030") == best; }, 5))
      << "the hub uploads the block puzzle's best on the way back; best " << best;
}

}  // namespace
}  // namespace zv::testing
