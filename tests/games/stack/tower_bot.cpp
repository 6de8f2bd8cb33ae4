#include "tests/games/stack/tower_bot.h"

#include <cmath>

namespace zv::games::stack::testing {

using nlohmann::json;

json TowerBot::call(const char* component, const char* method) {
  return send_({{"cmd", "call"}, {"path", component}, {"component", component}, {"method", method}, {"args", json::array()}});
}

json TowerBot::report() { return call("GameplayController", "BlockReport")["result"]; }

int TowerBot::score() { return call("ScoreAndCashManager", "Score")["result"]["score"].get<int>(); }

void TowerBot::tap() { send_({{"cmd", "tap"}, {"x", 0.5}, {"y", 0.42}}); }

bool TowerBot::tapAt(double offset) {
  // A sweep is a few seconds of frames at most; a block that never comes is a failure.
  for (int attempt = 0; attempt < 400; ++attempt) {
    const json r = report();
    if (!r.value("running", false)) return false;
    if (!r.value("input", false) || !r.contains("offset")) {
      send_({{"cmd", "frames"}, {"n", 3}});
      continue;
    }
    const double at = r["offset"], direction = r["direction"], speed = r["speed"];
    const double step = speed / frameRate_;
    const double ahead = (offset - at) * direction;  // distance still to go, if heading there
    if (ahead < 0) {
      // Heading away: let it turn.
      send_({{"cmd", "frames"}, {"n", 8}});
      continue;
    }
    // The press lands in the next frame, after the block has moved once more.
    if (ahead <= step * 1.5) {
      tap();
      return true;
    }
    const int frames = std::max(1, int(std::floor(ahead / step - 1.5)));
    send_({{"cmd", "frames"}, {"n", frames}});
  }
  return false;
}

bool TowerBot::miss() {
  const json r = report();
  if (!r.contains("missBeyond")) return false;
  return tapAt(r["missBeyond"].get<double>() + 0.4);
}

bool TowerBot::stack(int blocks, int chopEvery, double chop) {
  for (int i = 1; i <= blocks; ++i) {
    const bool offCentre = chopEvery > 0 && i % chopEvery == 0;
    if (!tapAt(offCentre ? (i % 2 ? chop : -chop) : 0)) return false;
  }
  return true;
}

}  // namespace zv::games::stack::testing
