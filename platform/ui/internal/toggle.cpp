#include "platform/ui/internal/toggle.h"

#include <algorithm>

#include "platform/render/internal/draw/draw_context.h"

namespace zv::ui {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      look(other.look),
      onColor(other.onColor),
      offColor(other.offColor),
      knobColor(other.knobColor),
      isOn_(other.isOn_) {}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.raise(on);
}

void Toggle::pointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::draw(render::DrawContext& dc, const Rect& rect) {
  const float shade = isPressed() ? theme::kPressedDarken : 1.0f;
  auto shaded = [shade](Color c) { return Color{c.r * shade, c.g * shade, c.b * shade, c.a}; };
  if (look == Look::Switch) {
    // A pill track as tall as the rect (at most half as tall as it is wide) and a round knob.
    const float h = std::min(rect.h, rect.w * 0.5f);
    const Rect track{rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
    dc.fillRoundedRect(track, h * 0.5f, shaded(isOn_ ? onColor : offColor));
    const float r = h * 0.5f - h * 0.1f;
    const float cx = isOn_ ? track.x + track.w - h * 0.5f : track.x + h * 0.5f;
    dc.fillCircle({cx, track.y + h * 0.5f}, r, knobColor);
    return;
  }
  // Check box: a rounded square at the left of the rect, ticked when on.
  const float s = std::min(rect.w, rect.h);
  const Rect box{rect.x, rect.y + (rect.h - s) * 0.5f, s, s};
  const float radius = s * 0.2f;
  if (isOn_) {
    dc.fillRoundedRect(box, radius, shaded(onColor));
    const Vec2 tick[3] = {{box.x + s * 0.24f, box.y + s * 0.52f},
                          {box.x + s * 0.43f, box.y + s * 0.32f},
                          {box.x + s * 0.78f, box.y + s * 0.70f}};
    dc.drawPolyline(tick, s * 0.11f, knobColor, false, render::LineJoin::Round, render::LineCap::Round);
  } else {
    dc.fillRoundedRect(box, radius, shaded(theme::kSurface));
    dc.strokeRoundedRect(box, radius, std::max(2.0f, s * 0.06f), offColor);
  }
}

}  // namespace zv::ui
