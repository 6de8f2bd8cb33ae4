// A player made of automation commands: it taps to start, makes the first jump, and on every
// obstacle waits until the ball points right (within a tolerance) before tapping, so every
// launch is a perfect one. It sees the game only as the automation driver shows it: object
// positions, texts and screens. After a game over it restarts.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace zv::games::run720::testing {

class RunBot {
 public:
  using Send = std::function<nlohmann::json(const nlohmann::json&)>;
  explicit RunBot(Send send) : send_(std::move(send)) {}

  struct Result {
    int bestRun = 0;  // the highest score any run reached
    int runs = 0;     // runs begun
    int landings = 0;
    int frames = 0;
  };
  // Plays from the main menu until a run reaches `target` or `maxFrames` frames have run.
  Result play(int target, int maxFrames);

  // |dir.y| under this taps: a launch no more than about 3 degrees off the horizontal, leaving
  // room for the frame the obstacle still turns before the press lands.
  float tolerance = 0.05f;

 private:
  nlohmann::json get(const std::string& path);
  void tap(double x, double y);
  int scoreShown();

  Send send_;
  int frames_ = 0;
};

}  // namespace zv::games::run720::testing
