/*
 * Maps a finger position to a value and draws that value back at the same place. Press and drag
 * both end in setFromScreen, which passes a fraction on to setValue for limits, rounding and the
 * change event. Input and drawing share one geometry: the knob's centre travels over the rect's
 * width minus its height.
 */
#include "platform/ui/internal/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/render/internal/draw/draw_context.h"
#include "platform/ui/internal/rect_transform.h"

namespace zv::ui {

Slider::Slider(const Slider& o)
    : Selectable(o),
      DragTarget(o),
      Visual(o),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      trackColor(o.trackColor),
      fillColor(o.fillColor),
      knobColor(o.knobColor),
      value_(o.value_) {}

void Slider::setValue(float v) {
  // std::clamp needs its low bound first, and minValue may be the larger one. Such a range runs
  // backwards: 7 between 10 and 0 normalizes to -3 / -10 = 0.3.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.raise(v);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setFromScreen(Vec2 screen) {
  if (!isInteractable()) return;
  const Rect r = layoutRectOf(gameObject());
  const Vec2 local = toScreenOf(gameObject()).inverse().apply(screen);
  const float knob = r.h;  // the knob's travel stops half a knob short of each end
  const float travel = r.w - knob;
  // In a 300 by 40 rect at x 0 the travel is 260, so local x 150 gives (150 - 20) / 260 = 0.5. A
  // rect no wider than it is high has no travel and gives 0.
  setNormalizedValue(travel > 0 ? clamp01((local.x - r.x - knob * 0.5f) / travel) : 0.0f);
}

void Slider::pointerDown(const PointerEvent& e) {
  Selectable::pointerDown(e);
  setFromScreen(e.position);
}

void Slider::drag(const PointerEvent& e) { setFromScreen(e.position); }

void Slider::draw(render::DrawContext& dc, const Rect& r) {
  const float trackH = std::max(8.0f, r.h * 0.25f);
  const float knob = r.h;
  // Reaches half a track height past the knob's end positions, so the round caps are centred on
  // them.
  const Rect track{r.x + knob * 0.5f - trackH * 0.5f, r.y + (r.h - trackH) * 0.5f, r.w - knob + trackH, trackH};
  dc.fillRoundedRect(track, trackH * 0.5f, trackColor);
  const float x = r.x + knob * 0.5f + (r.w - knob) * normalizedValue();
  dc.fillRoundedRect({track.x, track.y, x - r.x - knob * 0.5f + trackH, trackH}, trackH * 0.5f, fillColor);
  dc.fillCircle({x, r.y + r.h * 0.5f}, knob * 0.45f, knobColor);
}

}  // namespace zv::ui
