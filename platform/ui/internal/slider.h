// A value picked along a horizontal track: a tap or a drag puts the knob under the finger.
#pragma once

#include "platform/engine/internal/event.h"
#include "platform/ui/internal/selectable.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class Slider : public Selectable, public DragTarget, public Visual {
 public:
  Slider() { pressedLook = false; }
  Slider(const Slider& other);

  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); onValueChanged when it changed.
  void setValue(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

  Event<float> onValueChanged;

  Color trackColor = theme::kSurfaceBorder;
  Color fillColor = theme::kHighlight;
  Color knobColor = theme::kTextPrimary;

  Visual* asVisual() override { return this; }
  DragTarget* asDragTarget() override { return this; }
  void pointerDown(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void draw(render::DrawContext& dc, const Rect& rect) override;
  bool blocksPointer(const Rect& rect, Vec2 local) const override { return rect.contains(local); }

 private:
  void setFromScreen(Vec2 screen);
  float value_ = 0;
};

}  // namespace zv::ui
