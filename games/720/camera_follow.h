// Keeps the ball in view during play: after each frame the camera closes on the ball's x plus
// `xOffset` by `speed` x frame time of the distance, but only rightwards. It never moves left
// and never moves vertically, so a ball that flies up, down or back leaves the view.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::run720 {

class UIManager9;

class CameraFollowTarget : public Component {
 public:
  float speed = 6;
  float xOffset = 0;
  Transform* target = nullptr;
  UIManager9* uiManager = nullptr;

  void lateUpdate() override;
};

}  // namespace zv::games::run720
