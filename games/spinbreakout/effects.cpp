/*
 * Animates a deflector's drawn part when it is enabled, leaving the object's own scale alone.
 */
#include "games/spinbreakout/effects.h"

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::spinbreakout {

namespace {
constexpr float kPopSeconds = 0.18f;
constexpr float kFadeSeconds = 0.25f;
}  // namespace

// Points the copy at its own drawn part instead of the template's.
void DeflectorPop::onCloned(const CloneMap& map) { look = map.remap(look); }

void DeflectorPop::onEnable() {
  if (!look) return;
  look->setLocalScale({0.1f, 0.1f, 1});
  tween::scaleTo(*look, Vec3{1, 1, 1}, kPopSeconds).ease(Ease::OutBack);
  // With a lifetime of 0.8 s the fade waits 0.55 s and ends just as the lifetime does; a lifetime
  // under 0.25 s would make the delay negative.
  for (SpriteRenderer* s : look->gameObject().getComponentsInChildren<SpriteRenderer>())
    tween::fadeTo(*s, 0, kFadeSeconds).delay(lifetime - kFadeSeconds);
}

}  // namespace zv::games::spinbreakout
