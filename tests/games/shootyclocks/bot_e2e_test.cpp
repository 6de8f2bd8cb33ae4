// End to end through the zorvana executable: a registered player opens Dedeve Zariza from the
// hub's launcher, starts Endless from the menu, a seeded bot reads the board off the screen and
// shoots clock to clock, then misses on purpose; the round home control takes it back to the hub,
// which uploads the best under "ShootyClocks". And the pictures of the game's screens.
#include <cmath>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "tests/app/e2e/hub_session.h"
#include "tests/support/app_process.h"

namespace zv::games::shootyclocks::testing {
namespace {

using nlohmann::json;

constexpr double kUnitsPerWorld = 1920.0 / 10.0;  // logical units per world unit (camera size 5)
constexpr double kPi = 3.14159265358979;

struct Seen {
  double x = 0, y = 0, radius = 0;  // logical units
  bool shooter = false;
  std::string path;
};

// Reads the board and shoots as a player would, with clicks on the shoot button.
class ClockBot {
 public:
  explicit ClockBot(std::function<json(const json&)> send) : send_(std::move(send)) {}

  std::vector<Seen> board() {
    std::vector<Seen> out;
    const json names = send_({{"cmd", "children"}, {"path", "//Board"}})["names"];
    for (const std::string name : names) {
      const std::string path = "//Board/" + name;
      const json c = send_({{"cmd", "get"}, {"path", path}});
      if (!c.value("activeInHierarchy", false)) continue;
      Seen s{c["screen"][0].get<double>() * 1080, c["screen"][1].get<double>() * 1920,
             0.8 * c["scale"][0].get<double>() * kUnitsPerWorld, false, path};
      s.shooter = send_({{"cmd", "get"}, {"path", path + "/arrow"}}).value("activeInHierarchy", false);
      out.push_back(s);
    }
    return out;
  }
  // The arrow's angle (degrees) and its tip, read off the screen.
  std::optional<std::pair<double, Seen>> arrow(const Seen& shooter) {
    const json tip = send_({{"cmd", "get"}, {"path", shooter.path + "/arrow/Tip"}});
    if (!tip.value("exists", false)) return std::nullopt;
    Seen t{tip["screen"][0].get<double>() * 1080, tip["screen"][1].get<double>() * 1920};
    return std::make_pair(std::atan2(t.y - shooter.y, t.x - shooter.x) * 180 / kPi, t);
  }
  static double wrap(double a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
  }
  void frames(int n) { send_({{"cmd", "frames"}, {"n", n}}); }
  int score() {
    const json t = send_({{"cmd", "get"}, {"path", "//ScoreText"}});
    return t.value("exists", false) ? std::atoi(t.value("text", "0").c_str()) : 0;
  }
  bool over() { return send_({{"cmd", "get"}, {"path", "//EndCard"}}).value("activeInHierarchy", false); }

  // One shot. With `hit`, waits for the arrow to come round to a clock; without, for a way out
  // with no clock on it. True when it fired.
  bool shoot(bool hit) {
    const auto clocks = board();
    const Seen* shooter = nullptr;
    for (const Seen& s : clocks)
      if (s.shooter) shooter = &s;
    if (!shooter) return false;
    auto a0 = arrow(*shooter);
    frames(1);
    auto a1 = arrow(*shooter);
    if (!a0 || !a1) return false;
    const double w = wrap(a1->first - a0->first);  // degrees a frame
    if (std::abs(w) < 1e-3) return false;
    // Frames until the arrow points at each clock (the click fires on its second frame).
    int best = -1;
    for (int k = 3; k < 400 && best < 0; ++k) {
      const double angle = a1->first + w * k;
      bool onAClock = false;
      for (const Seen& c : clocks) {
        if (c.shooter) continue;
        const double dx = c.x - shooter->x, dy = c.y - shooter->y, dist = std::hypot(dx, dy);
        const double half = std::asin(std::min(1.0, c.radius * 0.6 / dist)) * 180 / kPi;
        if (std::abs(wrap(std::atan2(dy, dx) * 180 / kPi - angle)) < (hit ? half : half + 25)) onAClock = true;
      }
      if (onAClock == hit) best = k;
    }
    if (best < 0) return false;
    frames(best - 2);
    // A refill or a shrinking board may have ended the run meanwhile.
    if (over() || !send_({{"cmd", "get"}, {"path", "//ShootButton"}}).value("activeInHierarchy", false)) return false;
    send_({{"cmd", "click"}, {"path", "//ShootButton"}});
    ++shots_;
    return true;
  }

  // Hits until the score reaches `target`, then misses; the score at the miss.
  int playUntilMiss(int target) {
    for (int i = 0; i < 200 && !over(); ++i) {
      const bool aimToHit = score() < target;
      if (!shoot(aimToHit)) frames(5);
      frames(70);
    }
    return score();
  }
  int shots() const { return shots_; }

 private:
  std::function<json(const json&)> send_;
  int shots_ = 0;
};

TEST(ClocksBot, EndlessFromTheHubUntilAMissAndTheHubUploadsTheBest) {
  zv::testing::HubSession hub;
  const std::string uid = hub.registerAccount("clocks@example.com");
  hub.closeDailyReward();
  hub.call("//ayarlar", "ayarlar", "goto_ShootyClocks");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "FirstScene"; }, 3));
  EXPECT_EQ(hub.prefInt("clock_sifirlama"), 0);
  hub.must({{"cmd", "setPref"}, {"key", "MutePreference"}, {"int", 1}, {"space", "ShootyClocks"}});
  hub.advance(0.2);
  hub.click("//SurvivalModeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "GameScene"; }, 2));
  hub.advance(0.5);
  // A shot that finds the button gone (the run ended in the frames before it) is not a fault.
  ClockBot bot([&](const json& c) { return c["cmd"] == "click" ? hub.send(c) : hub.must(c); });
  const int score = bot.playUntilMiss(6);
  hub.advance(0.5);
  ASSERT_TRUE(hub.active("//EndCard")) << "a miss after " << bot.shots() << " shots";
  EXPECT_GE(score, 6);
  EXPECT_EQ(hub.text("//FinalScoreText"), std::to_string(score));
  EXPECT_EQ(hub.prefInt("ShootyClocks"), score);
  EXPECT_TRUE(hub.active("//ContinueButton")) << "one continue is offered per run";
  if (const char* dir = std::getenv("ZV_SCREENSHOT_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    hub.must({{"cmd", "screenshot"}, {"file", (std::filesystem::path(dir) / "clocks-game-over.png").string()}});
  }

  hub.click("//HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/ShootyClocks") == score; }, 5))
      << hub.db("/users/" + uid + "/ShootyClocks").dump();
}

TEST(ClocksScreens, TheMenuGridAQuestLevelEndlessWithWallsAndTheEditorAreDrawn) {
  zv::testing::AppProcess app({.extraArgs = {"--seed", "21"}});
  auto must = [&](const json& c) {
    json r = app.send(c);
    EXPECT_EQ(r["ok"], true) << c.dump() << " -> " << r.dump();
    return r;
  };
  const char* env = std::getenv("ZV_SCREENSHOT_DIR");
  const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : app.dataDir();
  std::filesystem::create_directories(dir);
  auto shoot = [&](const std::string& name) {
    const auto file = dir / ("clocks-" + name + ".png");
    must({{"cmd", "screenshot"}, {"file", file.string()}});
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  };
  auto call = [&](const char* path, const char* component, const char* method, json args = json::array()) {
    return must({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
  };
  const json ayarlar = app.send({{"cmd", "get"}, {"path", "//ayarlar"}});
  if (!ayarlar.value("exists", false)) GTEST_SKIP() << "no hub in this build";
  must({{"cmd", "setPref"}, {"key", "MutePreference"}, {"int", 1}, {"space", "ShootyClocks"}});
  must({{"cmd", "setPref"}, {"key", "LevelSolved"}, {"string", "1;2;3;4;5;6;7;8;9;"}});
  must({{"cmd", "setPref"}, {"key", "LevelHasStar"}, {"string", "1;3;4;7;"}});
  must({{"cmd", "setPref"}, {"key", "MaxLevelSolved"}, {"int", 9}});
  call("//ayarlar", "ayarlar", "goto_ShootyClocks");
  must({{"cmd", "advance"}, {"seconds", 1}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "FirstScene");
  shoot("menu");
  must({{"cmd", "click"}, {"path", "//LevelModeButton"}});
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  shoot("menu-levels");

  // Level 10 brings its special clocks.
  must({{"cmd", "click"}, {"path", "//Level10"}});
  must({{"cmd", "advance"}, {"seconds", 1.2}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "GameScene");
  shoot("quest-bonus-clock");

  call("//GameplayUI", "GameplayUI", "HandleBackButton");
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  must({{"cmd", "click"}, {"path", "//SurvivalModeButton"}});
  must({{"cmd", "advance"}, {"seconds", 1}});
  // The walls as a WALL hit puts them up.
  call("//GameManager", "GameManager", "ShowWalls");
  must({{"cmd", "advance"}, {"seconds", 0.2}});
  shoot("endless-walls");

  call("//GameplayUI", "GameplayUI", "HandleBackButton");
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  call("//LevelSelectionUI", "LevelSelectionUI", "HandleEditorButton");
  must({{"cmd", "advance"}, {"seconds", 0.3}});
  ASSERT_EQ(must({{"cmd", "state"}})["scene"], "LevelEditor");
  call("//LevelManager", "LevelManager", "LoadLevel", {12});
  must({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_GE(call("//LevelManager", "LevelManager", "GetTotalLevelNumber")["result"].get<int>(), 30);
  shoot("editor");
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace zv::games::shootyclocks::testing
