/*
 * Tracks whether a finger is held on a control and shows it. The pointer calls, setInteractable
 * and onDisable change the flags and then go through refreshLook, the one place here that writes
 * scale and shade. Whether the control may react is worked out afresh by isInteractable on each
 * call.
 */
#include "platform/ui/internal/selectable.h"

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/ui_system.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

Selectable::Selectable(const Selectable& other)
    : UiComponent(other),
      targetGraphic(other.targetGraphic),
      pressedLook(other.pressedLook),
      dimWhenDisabled(other.dimWhenDisabled),
      interactable_(other.interactable_) {}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  refreshLook();
}

// Climbs to the nearest object with an enabled canvas. A group on the canvas object itself still
// counts, because the climb stops only after that object's components are checked.
bool Selectable::isInteractable() const {
  if (!interactable_ || !enabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    bool atCanvas = false;
    for (auto& c : t->gameObject().components()) {
      auto* u = dynamic_cast<UiComponent*>(c.get());
      if (!u || !u->enabled()) continue;
      if (u->kind() == Kind::CanvasGroup && !static_cast<CanvasGroup*>(u)->interactable) return false;
      atCanvas = atCanvas || u->kind() == Kind::Canvas;
    }
    if (atCanvas) break;
  }
  return true;
}

void Selectable::pointerDown(const PointerEvent&) {
  // Decided once at touch-down, so enabling the control mid-hold starts no press. Sliding off and
  // back changes inside_ alone, and the look returns.
  pressed_ = isInteractable();
  inside_ = true;
  refreshLook();
}

void Selectable::pointerUp(const PointerEvent&) {
  pressed_ = false;
  inside_ = false;
  refreshLook();
}

void Selectable::pointerInside(bool inside) {
  inside_ = inside;
  refreshLook();
}

void Selectable::onDisable() {
  pressed_ = inside_ = false;
  // The flags are cleared first, so a pressed look is undone here before the UI system lets go.
  refreshLook();
  detail::forgetInUi(*this);
}

void Selectable::onCloned(const CloneMap& map) { targetGraphic = map.remap(targetGraphic); }

Graphic* Selectable::face() const { return targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>(); }

void Selectable::refreshLook() {
  const bool show = pressedLook && isPressed() && isInteractable();
  if (show == lookApplied_) return;
  lookApplied_ = show;
  if (auto* rt = gameObject().getComponent<RectTransform>()) rt->feedbackScale = show ? theme::kPressedScale : 1.0f;
  if (Graphic* g = face()) g->shade = show ? theme::kPressedDarken : 1.0f;
}

namespace detail {
void forgetInUi(Component& c) {
  if (auto* ui = c.world().system<UiSystem>()) ui->forget(c);
}
}  // namespace detail

}  // namespace zv::ui
