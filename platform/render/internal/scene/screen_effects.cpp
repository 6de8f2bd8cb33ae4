/*
 * Runs a timed opacity fade and blurs pictures. fadeTo() sets a signed speed, advance() moves the
 * opacity with it, and draw() paints the result; a speed of zero means no fade is running.
 */
#include "platform/render/internal/scene/screen_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/image_effects.h"

namespace zv {

// Drops the pending callback without calling it.
void FadeOverlay::setAlpha(float alpha) {
  alpha_ = target_ = clamp01(alpha);
  speed_ = 0;
  onDone_ = nullptr;
}

void FadeOverlay::fadeTo(float target, float seconds, std::function<void()> onDone) {
  target_ = clamp01(target);
  onDone_ = std::move(onDone);
  if (seconds <= 0 || target_ == alpha_) {
    alpha_ = target_;
    speed_ = 0;
    // Emptied before the call, so the callback can start another fade with its own handler.
    if (onDone_) std::exchange(onDone_, nullptr)();
    return;
  }
  // From 0 to 1 over 2 seconds is 0.5 per second.
  speed_ = (target_ - alpha_) / seconds;
}

void FadeOverlay::advance(float dt) {
  if (speed_ == 0) return;
  alpha_ += speed_ * std::max(dt, 0.0f);
  // The direction decides the comparison; a long frame that overshoots lands exactly on the
  // target.
  if ((speed_ > 0 && alpha_ >= target_) || (speed_ < 0 && alpha_ <= target_)) {
    alpha_ = target_;
    speed_ = 0;
    if (onDone_) std::exchange(onDone_, nullptr)();
  }
}

void FadeOverlay::draw(render::DrawContext& dc) const {
  const float a = alpha_ * color.a;
  if (a <= 0) return;
  const Vec2 size = dc.logicalSize();
  dc.fillRect({0, 0, size.x, size.y}, color.withAlpha(a));
}

void blurPicture(render::Image& picture, float radius, int passes) {
  // A radius below half a pixel rounds to 0 and leaves the picture unchanged.
  const int r = int(std::lround(radius));
  if (r <= 0 || passes <= 0) return;
  render::boxBlur(picture, r, passes);
}

}  // namespace zv
