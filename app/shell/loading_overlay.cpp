/*
 * Draws the turning ring and holds it back until its overlay has been up for the delay. Both use
 * unscaled time, so a changed time scale affects neither.
 */
#include "app/shell/loading_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::app {

void SpinnerRing::draw(render::DrawContext& dc, const Rect& rect) {
  const Vec2 c = rect.center();
  const float outer = 0.5f * std::min(rect.w, rect.h);
  const float inner = std::max(0.0f, outer - thickness);
  dc.fillRing(c, inner, outer, trackColor);
  // Kept within one turn: at 300 degrees per second, 1.5 seconds make 450, so the arc starts at
  // -90.
  const float start = -std::fmod(static_cast<float>(Time::unscaledTime()) * degreesPerSecond, 360.0f);
  dc.fillRing(c, inner, outer, drawColor(), start, start + sweepDegrees);
}

void LoadingOverlay::onEnable() {
  // Every showing starts the wait anew.
  shownFor_ = 0;
  if (spinner) spinner->setActive(false);
}

void LoadingOverlay::update() {
  if (!spinner || spinner->activeSelf()) return;
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= delaySeconds) spinner->setActive(true);
}

}  // namespace zv::app
