/*
 * Builds each motion from a 0 to 1 tween whose eased progress is mapped to the values the callback
 * gets.
 */
#include "platform/anim/internal/motion.h"

#include <cmath>

#include "platform/engine/internal/transform.h"

namespace zv::motion {

TweenHandle panelIn(GameObject& owner, std::function<void(float, float)> apply) {
  // Halfway through the time OutQuad gives p = 0.75, so the callback gets opacity 0.75 and offset
  // -12.
  return tween::value(owner, 0.0f, 1.0f, kPanelInSeconds, [apply](float p) { apply(p, -kPanelRise * (1 - p)); })
      .ease(kPanelInEase)
      .unscaled();
}

TweenHandle panelOut(GameObject& owner, std::function<void(float, float)> apply) {
  return tween::value(owner, 0.0f, 1.0f, kPanelOutSeconds, [apply](float p) { apply(1 - p, -kPanelRise * 0.5f * p); })
      .ease(kPanelOutEase)
      .unscaled();
}

TweenHandle rollCounter(GameObject& owner, std::int64_t from, std::int64_t to, std::function<void(std::int64_t)> show,
                        Transform* pulseTarget) {
  // The pulse runs on pulseTarget's own object, and the returned handle does not control it.
  if (pulseTarget) tween::pulse(*pulseTarget, kCounterPulse, kCounterSeconds).unscaled();
  // Doubles hold whole counts exactly up to 2^53, where float stops at 2^24.
  const double a = double(from), b = double(to);
  return tween::value(owner, 0.0f, 1.0f, kCounterSeconds,
                      [show, a, b](float p) { show(std::int64_t(std::llround(a + (b - a) * double(p)))); })
      .ease(Ease::OutCubic)
      .unscaled();
}

}  // namespace zv::motion
