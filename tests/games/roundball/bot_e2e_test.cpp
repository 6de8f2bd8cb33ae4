// A seeded bot plays Darar Aziz through the automation driver with the zorvana executable, as QA
// scripts do: into the game through the hub's launcher `goto_roundball`, Play on the game's
// menu, the arrow keys turning the arena so that the point comes to meet the ball, until a spike
// ends the game; then back to the hub through the menu's home control, whose return path
// uploads the stored best under "roundball".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {
namespace {

using nlohmann::json;

struct Vec {
  double x = 0, y = 0;
};

class RoundBallBot {
 public:
  explicit RoundBallBot(HubSession& hub) : hub_(hub) {}

  // Plays one game from the press of Play to the game over; returns the score it reached.
  int playOneGame() {
    hub_.click("//PlayButton");
    EXPECT_TRUE(hub_.waitFor([&] { return hub_.scene() == "RoundBall"; }, 3));
    std::optional<Vec> last;
    int frames = 0;
    for (; frames < 60 * 120; ++frames) {
      const std::optional<Vec> ball = where("//Ball");
      if (!ball) break;  // a spike took it
      hold(last ? turnFor(*ball, *last) : "");
      last = ball;
      hub_.must({{"cmd", "frames"}, {"n", 1}});
    }
    hold("");
    EXPECT_LT(frames, 60 * 120) << "a game that never ends";
    const int score = std::stoi(hub_.text("//ScoreText"));
    EXPECT_TRUE(hub_.waitFor([&] { return hub_.scene() == "RoundBall_menu"; }, 3)) << "the menu follows the fade";
    return score;
  }

 private:
  std::optional<Vec> where(const std::string& path) {
    const json r = hub_.must({{"cmd", "get"}, {"path", path}});
    if (!r.value("exists", false) || !r.value("activeInHierarchy", false)) return std::nullopt;
    return Vec{r["world"][0].get<double>(), r["world"][1].get<double>()};
  }

  // Where the ball's line of flight crosses the circle the point turns on, the arena must bring
  // the point: the key that turns it there, or none when it is there or the line misses.
  std::string turnFor(Vec ball, Vec before) {
    const std::optional<Vec> point = where("//Platform/point");
    if (!point) return "";
    const double vx = ball.x - before.x, vy = ball.y - before.y, speed = std::hypot(vx, vy);
    if (speed < 1e-6) return "";
    const double dx = vx / speed, dy = vy / speed, r = std::hypot(point->x, point->y);
    const double b = ball.x * dx + ball.y * dy, c = ball.x * ball.x + ball.y * ball.y - r * r;
    const double disc = b * b - c;
    if (disc < 0) return "";
    double t = -b - std::sqrt(disc);
    if (t <= 0) t = -b + std::sqrt(disc);
    if (t <= 0) return "";
    const double meetX = ball.x + t * dx, meetY = ball.y + t * dy;
    double diff = (std::atan2(meetY, meetX) - std::atan2(point->y, point->x)) * 180 / 3.14159265358979;
    diff = std::remainder(diff, 360.0);
    if (std::abs(diff) < 2) return "";
    // The right half (and the right arrow) turns the arena counter-clockwise.
    return diff > 0 ? "right" : "left";
  }

  void hold(const std::string& key) {
    if (key == held_) return;
    if (!held_.empty()) hub_.must({{"cmd", "key"}, {"key", held_}, {"phase", "up"}});
    if (!key.empty()) hub_.must({{"cmd", "key"}, {"key", key}, {"phase", "down"}});
    held_ = key;
  }

  HubSession& hub_;
  std::string held_;
};

TEST(RoundBallBot, PlaysFromTheHubUntilASpikeAndTheHubUploadsTheBest) {
  HubSession hub;
  const std::string uid = hub.registerAccount("roundball@example.com");
  if (hub.waitFor([&] { return hub.active("//gunluk_odul_panel"); }, 1)) hub.click("//gunluk_odul_panel/card/close_bt");
  hub.setPref("Audio", 0);

  hub.call("//ayarlar", "ayarlar", "goto_roundball");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "RoundBall_menu"; }, 3));
  EXPECT_EQ(hub.text("//HighscoreText"), "HighScore:0");
  EXPECT_FALSE(hub.active("//ScoreText")) << "no game in this run yet";
  EXPECT_TRUE(hub.exists("games_ads"));

  // Games until one scores: each ends on a spike, and the stored best must follow the highest.
  RoundBallBot bot(hub);
  int best = 0, games = 0;
  hub.advance(1.5);  // the menu's fade-in
  while (games < 6 && best == 0) {
    const int score = bot.playOneGame();
    ++games;
    best = std::max(best, score);
    hub.advance(1.5);  // the fade-in, and the moment of a new best
    EXPECT_EQ(hub.prefInt("Score"), score);
    EXPECT_EQ(hub.prefInt("roundball"), best);
    EXPECT_EQ(hub.text("//ScoreText"), "Score:" + std::to_string(score));
    EXPECT_EQ(hub.text("//HighscoreText"), "HighScore:" + std::to_string(best));
  }
  EXPECT_GT(best, 0) << "the bot collected no point in " << games << " games";
  EXPECT_TRUE(hub.logHas("reklam_goster_tam_ekran")) << "each game over asks for a full-screen advert";

  hub.click("//HomeButton");
  ASSERT_TRUE(hub.waitFor([&] { return hub.scene() == "menu"; }, 2));
  ASSERT_TRUE(hub.waitSignedIn());
  ASSERT_TRUE(hub.waitFor([&] { return hub.db("/users/" + uid + "/roundball") == best; }, 3))
      << "the hub uploads the game's best";
}

}  // namespace
}  // namespace zv::testing
