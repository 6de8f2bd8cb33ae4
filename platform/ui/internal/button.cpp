/*
 * A tap and a call from code share one path, which refuses disabled or inactive buttons before
 * raising either event.
 */
#include "platform/ui/internal/button.h"

namespace zv::ui {

Event<Button&>& Button::onAnyClick() {
  static Event<Button&> event;
  return event;
}

bool Button::click() {
  if (!isInteractable() || !isActiveAndEnabled()) return false;
  onAnyClick().raise(*this);
  onClick.raise();
  return true;
}

}  // namespace zv::ui
