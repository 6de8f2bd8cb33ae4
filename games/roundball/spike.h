// A spike on the arena's wall. Shown, it grows out of the wall (its height from 0 to full at
// `anim_speed` per second of game time); hidden, it sinks back the same way and returns to the
// pool once it is flat.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::roundball {

class Spike : public Component {
 public:
  float anim_speed = 4;  // scale units per second

  void Show();
  void Hide();
  bool hiding() const { return state_ == State::Hiding; }

  void update() override;

 private:
  enum class State { Still, Showing, Hiding };
  void setHeight(float h);
  float height() const;

  State state_ = State::Still;
};

}  // namespace zv::games::roundball
