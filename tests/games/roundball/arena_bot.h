// A player for Darar Aziz through the automation driver: Play on the game's menu, then the arrow
// keys turn the arena so that the point comes to meet the ball's line of flight, until a spike
// ends the game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "tests/app/e2e/hub_session.h"

namespace zv::testing {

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

}  // namespace zv::testing
