/*
 * Animates a spike through its vertical scale alone. Show and Hide just set the state; update
 * moves the height each frame and returns the object to the pool.
 */
#include "games/roundball/spike.h"

#include <algorithm>

#include "games/roundball/object_pool.h"
#include "platform/engine/engine.h"

namespace zv::games::roundball {

float Spike::height() const { return transform().localScale().y; }

void Spike::setHeight(float h) {
  Vec3 s = transform().localScale();
  // Width is reset to 1 and depth is kept.
  transform().setLocalScale({1, h, s.z});
}

void Spike::Show() {
  setHeight(0);
  state_ = State::Showing;
}

void Spike::Hide() {
  // From the height it has reached: a ring replaced while still growing sinks without a jump.
  state_ = State::Hiding;
}

void Spike::update() {
  const float step = anim_speed * Time::deltaTime();
  if (state_ == State::Showing) {
    // At speed 4 a full rise takes 0.25 seconds; the cap stops a long frame from overshooting.
    const float h = std::min(height() + step, 1.0f);
    setHeight(h);
    if (h >= 1) state_ = State::Still;
  } else if (state_ == State::Hiding) {
    const float h = height() - step;
    setHeight(std::max(h, 0.0f));
    if (h <= 0) {
      // Leaving Hiding first means the spike is handed back once per Hide.
      state_ = State::Still;
      if (auto* pool = ObjectPool::instance()) pool->PoolObject(&gameObject());
    }
  }
}

}  // namespace zv::games::roundball
