#include "games/720/dust_field.h"

#include <cmath>

#include "games/720/palette.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::run720 {
namespace {

constexpr int kDustOrder = -10;

// The fractional part of i times an irrational step: points spread evenly without clumping.
float spread(int i, float step) {
  const float v = static_cast<float>(i) * step;
  return v - std::floor(v);
}

}  // namespace

void DustField::start() {
  const float camX = cameraTransform ? cameraTransform->position().x : 0;
  for (int i = 0; i < count; ++i) {
    GameObject* dot = world().createObject("Dot", &transform());
    const float x = camX - halfWidth + spread(i, 0.618034f) * halfWidth * 2;
    const float y = -halfHeight + spread(i, 0.754878f) * halfHeight * 2;
    dot->transform().setPosition({x, y, 0});
    auto* s = dot->addComponent<SpriteRenderer>();
    s->setCircle(0.05f + 0.07f * spread(i, 0.569840f));
    s->setColor(palette::kDust.withAlpha(palette::kDust.a * (0.5f + spread(i, 0.414214f))));
    s->setSortingOrder(kDustOrder);
    dots_.push_back(&dot->transform());
  }
}

void DustField::lateUpdate() {
  if (!cameraTransform) return;
  const float camX = cameraTransform->position().x;
  for (Transform* d : dots_) {
    Vec3 p = d->position();
    const float left = camX - halfWidth;
    if (p.x >= left && p.x <= camX + halfWidth) continue;
    // Wrapped into the band around the camera, however far it jumped (a new run jumps it back).
    const float band = halfWidth * 2;
    float into = std::fmod(p.x - left, band);
    if (into < 0) into += band;
    p.x = left + into;
    d->setPosition(p);
  }
}

}  // namespace zv::games::run720
