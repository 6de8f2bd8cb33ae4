/*
 * Shows a short plate flash on a block: placing or enabling it restarts the age, and each update
 * turns that age into a wider, fainter plate.
 */
#include "games/stack/perfect_effect.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::stack {

void PerfectEffect::placeOn(const GameObject& block) {
  const Vec3 size = block.transform().lossyScale();
  const Vec3 at = block.transform().position();
  baseSize = {size.x, baseSize.y, size.z};
  transform().setPosition({at.x, at.y + size.y * 0.5f + baseSize.y * 0.5f, at.z});
  transform().setEulerAngles(block.transform().eulerAngles());
  age_ = 0;
  apply(0);
}

void PerfectEffect::onEnable() {
  age_ = 0;
  apply(0);
}

void PerfectEffect::update() {
  age_ += Time::deltaTime();
  apply(std::min(1.0f, age_ / seconds));
}

void PerfectEffect::apply(float t) {
  // Growth counts for both sides, so it is doubled: 0.45 adds 0.9 to the width at t = 1, where
  // alpha reaches 0.
  const float grow = growth * 2 * t;
  transform().setLocalScale({baseSize.x + grow, baseSize.y, baseSize.z + grow});
  if (auto* r = gameObject().getComponent<MeshRenderer>()) r->material().setColor(Color{1, 1, 1, 0.75f * (1 - t)});
}

}  // namespace zv::games::stack
