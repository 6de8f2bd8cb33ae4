// The arena: the circular wall "Circle0" with the spikes and the point on it, turned by the
// player. The first touch turns it one way or the other by the half of the screen it is in;
// without touches the horizontal axis (the arrow keys) does.
#pragma once

#include "platform/engine/engine.h"

namespace zv {
class Input;
}

namespace zv::games::roundball {

// +1 (counter-clockwise), -1 or 0. A touch on the exact middle line counts as the left half.
float turnDirection(const Input& input);

class PlatformController : public Component {
 public:
  float rotateSpeed = 90;  // degrees per second

  static PlatformController* current() { return current_; }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  inline static PlatformController* current_ = nullptr;
};

}  // namespace zv::games::roundball
