// A bot that plays the tower through the automation driver, as a QA script does: it reads where
// the sliding block is (GameplayController's report), runs frames until the block is where it
// wants it, and taps the screen there.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace zv::games::stack::testing {

class TowerBot {
 public:
  using Send = std::function<nlohmann::json(const nlohmann::json&)>;
  // `frameRate` is the app's simulated frame rate (its --frame-rate).
  TowerBot(Send send, double frameRate) : send_(std::move(send)), frameRate_(frameRate) {}

  nlohmann::json report();
  int score();
  // Taps when the block is `offset` from the top along its axis (0: dead centre). False when the
  // run ended or the block never got there.
  bool tapAt(double offset);
  // Lets the block swing out past the top and taps there: the run ends.
  bool miss();
  // Places `blocks` blocks; every `chopEvery`-th one a little off centre, so pieces fall.
  bool stack(int blocks, int chopEvery = 0, double chop = 0.25);

 private:
  nlohmann::json call(const char* component, const char* method);
  void tap();
  Send send_;
  double frameRate_;
};

}  // namespace zv::games::stack::testing
