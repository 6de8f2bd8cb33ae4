// The flash of a perfect placement: a thin white plate on the placed block's top that grows past
// its edges and fades.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::stack {

class PerfectEffect : public Component {
 public:
  float seconds = 0.45f;
  float growth = 0.45f;  // world units added on each side by the end
  Vec3 baseSize{3, 0.04f, 3};

  // Sized to the block it marks, just above its top.
  void placeOn(const GameObject& block);

  void onEnable() override;
  void update() override;

 private:
  void apply(float t);
  float age_ = 0;
};

}  // namespace zv::games::stack
