// An on/off control: a tap flips it. Drawn as a check box or as a switch in its own rect.
#pragma once

#include "platform/engine/internal/event.h"
#include "platform/ui/internal/selectable.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class Toggle : public Selectable, public Visual {
 public:
  enum class Look { Switch, CheckBox };

  Toggle() = default;
  Toggle(const Toggle& other);

  bool isOn() const { return isOn_; }
  // Runs onValueChanged when the value changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }

  Event<bool> onValueChanged;

  Look look = Look::Switch;
  Color onColor = theme::kSuccess;
  Color offColor = theme::kSurfaceBorder;
  Color knobColor = theme::kTextPrimary;

  Visual* asVisual() override { return this; }
  void pointerClick(const PointerEvent&) override;
  void draw(render::DrawContext& dc, const Rect& rect) override;
  bool blocksPointer(const Rect& rect, Vec2 local) const override { return rect.contains(local); }

 private:
  bool isOn_ = false;
};

}  // namespace zv::ui
