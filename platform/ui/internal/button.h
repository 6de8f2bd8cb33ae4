// A tap target: onClick runs when the finger goes down and up on it without dragging away.
// Handlers are not copied with a template: connect them on each copy.
#pragma once

#include "platform/engine/internal/event.h"
#include "platform/ui/internal/selectable.h"

namespace zv::ui {

class Button : public Selectable {
 public:
  Button() = default;
  Button(const Button& other) : Selectable(other) {}

  Event<> onClick;
  // Raised before onClick for every click of every button: the app connects its click sound here.
  static Event<Button&>& onAnyClick();

  // Runs the click as a tap would (nothing happens when not interactable). True when it ran.
  bool click();

  void pointerClick(const PointerEvent&) override { click(); }
};

}  // namespace zv::ui
