/*
 * Show() fires the sparks, sets the text and schedules removal; update() then animates the text
 * and does nothing before Show().
 */
#include "games/mergechain/reward_effect.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

void RewardEffect::onCloned(const CloneMap& map) {
  sparks = map.remap(sparks);
  points = map.remap(points);
}

void RewardEffect::Show(int total, Color color) {
  shown_ = true;
  age_ = 0;
  if (sparks) {
    // Picked between a light tint of the tile and gold: never the grey halfway between two hues.
    sparks->startColor = Color::lerp(color, Color::white(), 0.55f);
    sparks->startColorMax = Color::hex("#F7C948");
    sparks->emit(28);
  }
  if (points) {
    char text[16];
    std::snprintf(text, sizeof text, "+%d", total);
    points->setText(text);
    // The climb is measured from here, so the text must already be in place.
    start_ = points->transform().localPosition();
  }
  world().destroy(&gameObject(), lifetime + 0.3f);
}

void RewardEffect::update() {
  if (!shown_) return;
  age_ += Time::deltaTime();
  const float p = std::min(age_ / lifetime, 1.0f);
  if (points) {
    // Ease-out: at half the lifetime the text has climbed 0.75 of the rise.
    points->transform().setLocalPosition(start_ + Vec3{0, rise * (1 - (1 - p) * (1 - p)), 0});
    Color c = points->color();
    // Opaque until p = 0.6, then fading linearly: 0.5 at p = 0.8, 0 at the end.
    c.a = p < 0.6f ? 1.0f : 1.0f - (p - 0.6f) / 0.4f;
    points->setColor(c);
  }
}

}  // namespace zv::games::mergechain
