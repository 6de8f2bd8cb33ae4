// The shared part of every control the finger operates (button, toggle, input field, slider):
// the interactable flag, and the pressed look of the look guide — while the finger is down on it
// the control shrinks to 96 % about its pivot and its face gets 10 % darker; a control that is not
// interactable is drawn at 40 % opacity and ignores presses (a press on it still stops there and
// does not reach what lies under it).
#pragma once

#include "platform/ui/internal/ui_component.h"
#include "platform/ui/internal/pointer_target.h"

namespace zv::ui {

class Graphic;

class Selectable : public UiComponent, public PointerTarget {
 public:
  Kind kind() const override { return Kind::Selectable; }
  PointerTarget* asPointerTarget() override { return this; }
  Selectable() = default;
  Selectable(const Selectable& other);

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // The own flag, the component's enabled flag and every canvas group above.
  bool isInteractable() const;

  // The graphic darkened while pressed; null picks the first graphic on the same object.
  Graphic* targetGraphic = nullptr;
  bool pressedLook = true;
  bool dimWhenDisabled = true;

  // Down on it (while interactable) and still over it.
  bool isPressed() const { return pressed_ && inside_; }

  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent&) override;
  void pointerInside(bool inside) override;

  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 protected:
  void refreshLook();

 private:
  Graphic* face() const;
  bool interactable_ = true;
  bool pressed_ = false;
  bool inside_ = false;
  bool lookApplied_ = false;
};

namespace detail {
// Drops any press, drag or focus the UI system holds for `c` (a control going away).
void forgetInUi(Component& c);
}  // namespace detail

}  // namespace zv::ui
