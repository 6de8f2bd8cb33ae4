#include "tests/games/720/run_bot.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zv::games::run720::testing {
namespace {

using nlohmann::json;

struct Point {
  double x = 0, y = 0;
};

Point worldOf(const json& reply) { return {reply["world"][0].get<double>(), reply["world"][1].get<double>()}; }

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The playfield's middle, clear of every control.
constexpr double kTapX = 0.5, kTapY = 0.45;
// Over two frames a flying ball covers twice its speed / 60 (0.27 at the scene's speed); one
// turning with an obstacle, at most 100 degrees a second on a radius under 1.6, about 0.1.
constexpr double kStillOverTwoFrames = 0.18;
constexpr int kGiveUpAimingFrames = 10 * 60;

}  // namespace

json RunBot::get(const std::string& path) {
  json r = send_({{"cmd", "get"}, {"path", path}});
  EXPECT_EQ(r["ok"], true) << r.dump();
  return r;
}

void RunBot::tap(double x, double y) {
  json r = send_({{"cmd", "tap"}, {"x", x}, {"y", y}});
  EXPECT_EQ(r["ok"], true) << r.dump();
  frames_ += 2;
}

int RunBot::scoreShown() {
  json r = get("//ScoreText");
  return r.contains("text") ? std::stoi(r["text"].get<std::string>()) : 0;
}

RunBot::Result RunBot::play(int target, int maxFrames) {
  Result result;
  enum class Phase { FirstJump, Flying, Aiming } phase = Phase::FirstJump;
  // The menu takes a press only once the finger that may have opened it is up.
  send_({{"cmd", "frames"}, {"n", 2}});
  frames_ += 2;
  for (int i = 0; i < 10 && !get("//PlayScreen")["activeInHierarchy"].get<bool>(); ++i) tap(kTapX, kTapY);
  ++result.runs;
  Point last, twoAgo, centre;
  int aimingFrames = 0, flyingFrames = 0;
  while (frames_ < maxFrames && result.bestRun < target) {
    json ball = get("//Player");
    if (!ball["exists"].get<bool>()) {
      // The run is over: its score is on the game-over screen.
      json over = get("//GameOverScreen");
      if (over["exists"] && over["activeInHierarchy"]) {
        const int run = std::stoi(get("//GameOverScoreText")["text"].get<std::string>());
        result.bestRun = std::max(result.bestRun, run);
        if (result.bestRun >= target) break;
        json r = send_({{"cmd", "click"}, {"path", "//GameOverRestartButton"}});
        EXPECT_EQ(r["ok"], true) << r.dump();
        frames_ += 2;
        ++result.runs;
        phase = Phase::FirstJump;
        continue;
      }
    } else {
      Point at = worldOf(ball);
      switch (phase) {
        case Phase::FirstJump:
          tap(kTapX, kTapY);
          at = worldOf(get("//Player"));
          last = at;  // the flight is measured from here
          flyingFrames = 0;
          phase = Phase::Flying;
          break;
        case Phase::Flying:
          if (++flyingFrames >= 2 && distance(at, twoAgo) < kStillOverTwoFrames) {
            // Landed: it turns about the nearest obstacle's centre now.
            ++result.landings;
            result.bestRun = std::max(result.bestRun, scoreShown());
            json names = send_({{"cmd", "children"}, {"path", "//Obstacles"}})["names"];
            double nearest = std::numeric_limits<double>::max();
            for (const auto& name : names) {
              const Point c = worldOf(get("//Obstacles/" + name.get<std::string>()));
              if (distance(c, at) < nearest) nearest = distance(c, at), centre = c;
            }
            phase = Phase::Aiming;
            aimingFrames = 0;
          }
          break;
        case Phase::Aiming: {
          const double dx = at.x - centre.x, dy = at.y - centre.y, len = std::hypot(dx, dy);
          const bool pointsRight = len > 0 && dx / len > 0.9 && std::abs(dy / len) < tolerance;
          if (pointsRight || ++aimingFrames > kGiveUpAimingFrames) {
            tap(kTapX, kTapY);
            at = worldOf(get("//Player"));
            last = at;
            flyingFrames = 0;
            phase = Phase::Flying;
          }
          break;
        }
      }
      twoAgo = last;
      last = at;
    }
    json r = send_({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(r["ok"], true) << r.dump();
    ++frames_;
  }
  result.frames = frames_;
  return result;
}

}  // namespace zv::games::run720::testing
