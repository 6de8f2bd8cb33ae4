// A sliding block: it swings between its two turning points at `speed` while enabled.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::stack {

class BlockScript : public Component {
 public:
  Vec3 pointA, pointB, target;
  float speed = 0;

  void update() override;
  // One frame of motion over `seconds` (what update does with the frame time).
  void move(float seconds);
};

}  // namespace zv::games::stack
