// A seeded player for Zuro through the automation driver: it finds the hexagon on the screen and
// taps the piece just under it, a little to one side or the other by its seed, so that the
// hexagon drops, rolls and sometimes falls off.
#pragma once

#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace zv::games::hexa::testing {

class ZuroBot {
 public:
  using Send = std::function<nlohmann::json(const nlohmann::json&)>;
  ZuroBot(Send send, unsigned seed) : send_(std::move(send)), random_(seed) {}

  bool shown(const std::string& path) {
    const nlohmann::json r = send_({{"cmd", "get"}, {"path", path}});
    return r["exists"] == true && r["activeInHierarchy"] == true;
  }
  std::string text(const std::string& path) { return send_({{"cmd", "get"}, {"path", path}})["text"]; }

  // One tap under the hexagon, `sideways` world units off its centre; then the fall settles.
  void tapUnder(double sideways, double settleSeconds = 0.7) {
    const nlohmann::json at = send_({{"cmd", "get"}, {"path", "//Hexagon"}})["screen"];
    // The view is 12 world units tall and 12 × 1080 / 1920 wide.
    const double x = at[0].get<double>() + sideways / (12.0 * 1080.0 / 1920.0);
    const double y = at[1].get<double>() - 1.1 / 12.0;
    // A hexagon off the side of the screen leaves nothing under it to tap.
    if (x > 0 && x < 1 && y > 0 && y < 1) send_({{"cmd", "tap"}, {"x", x}, {"y", y}});
    send_({{"cmd", "advance"}, {"seconds", settleSeconds}});
    ++taps_;
  }
  // Straight under it: what brings it down a tower.
  void tapStraightUnder(double settleSeconds = 0.7) { tapUnder(0, settleSeconds); }
  // Under it, off centre by the seed: sooner or later it rolls off a side.
  void tapOffCentre() {
    std::uniform_real_distribution<double> side(-0.95, 0.95);
    tapUnder(side(random_));
  }
  int taps() const { return taps_; }

 private:
  Send send_;
  std::mt19937 random_;
  int taps_ = 0;
};

}  // namespace zv::games::hexa::testing
