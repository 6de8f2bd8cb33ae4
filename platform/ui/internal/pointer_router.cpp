/*
 * Each frame the pointer's state becomes calls on UI components: frame() runs down(), move() and
 * up() in that order, so a press and release seen in the same frame still make a tap. down()
 * records the press target and the drag candidates, move() either reports inside/outside changes
 * or turns the press into a drag, and up() or cancel() ends it. Handlers can disable components or
 * lead back to forget(), so stored pointers are checked again between calls.
 */
#include "platform/ui/internal/pointer_router.h"

#include <type_traits>
#include <vector>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/input.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/ui_component.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ui {

namespace {

// Enabled components implementing I at or above `hit`, nearest first.
// Objects above a hit are active, so a component's own flag says whether it takes part.
template <class I>
std::vector<Component*> handlersAbove(GameObject* hit, bool firstOnly) {
  std::vector<Component*> out;
  // Walking from the hit object to the root gives the nearest-first order, with components of one
  // object in their own order. A null hit gives an empty list.
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (auto& c : o->components()) {
      auto* u = dynamic_cast<UiComponent*>(c.get());
      if (!u || !u->enabled()) continue;
      const bool matches = std::is_same_v<I, PointerTarget> ? u->asPointerTarget() != nullptr : u->asDragTarget() != nullptr;
      if (!matches) continue;
      out.push_back(u);
      if (firstOnly) return out;
    }
  return out;
}

template <class I>
Component* findHandler(GameObject* hit) {
  auto found = handlersAbove<I>(hit, true);
  return found.empty() ? nullptr : found.front();
}

// The casts hold because handlersAbove() returns only UiComponents. Neither cast helper checks for
// null, so callers must do that first.
PointerTarget* asPress(Component* c) { return static_cast<UiComponent*>(c)->asPointerTarget(); }
DragTarget* asDrag(Component* c) { return static_cast<UiComponent*>(c)->asDragTarget(); }
bool alive(Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

Component* findPressHandler(GameObject* hit) { return findHandler<PointerTarget>(hit); }
Component* findDragHandler(GameObject* hit) { return findHandler<DragTarget>(hit); }

void PointerRouter::frame(const Input& input) {
  const Vec2 p = input.pointerPosition();
  // Without a held button or an up event the release was missed, and cancel() ends the press with
  // no click.
  if (input.pointerDown()) down(p);
  else if (active_ && !input.pointerHeld() && !input.pointerUp()) cancel();  // released unseen
  if (active_) move(p);
  if (active_ && input.pointerUp()) up(p);
}

void PointerRouter::down(Vec2 p) {
  if (active_) cancel();
  GameObject* hit = ui_.hitTestTopmost(p);
  Component* press = findPressHandler(hit);
  // All the candidates are kept, not just the nearest, because the direction that decides between
  // them is known only once the finger has moved.
  std::vector<Component*> drags = handlersAbove<DragTarget>(hit, false);
  // Touching anything but the focused field closes its keyboard: the edit ends first, as on a phone.
  if (InputField* f = ui_.focusedField(); f && f != press) ui_.setFocus(nullptr);
  active_ = true;
  press_ = alive(press) ? press : nullptr;
  dragCandidates_ = std::move(drags);
  drag_ = dragCandidates_.empty() ? nullptr : dragCandidates_.front();
  dragging_ = false;
  clickEligible_ = true;
  inside_ = true;
  pressPos_ = lastPos_ = p;
  const PointerEvent e{p, p, {}};
  // The loop runs over a copy, since dragPossible() may lead to forget(), which erases from
  // dragCandidates_.
  for (Component* d : std::vector<Component*>(dragCandidates_))
    if (alive(d)) asDrag(d)->dragPossible(e);
  if (press_) asPress(press_)->pointerDown(e);
}

void PointerRouter::move(Vec2 p) {
  const PointerEvent e{p, pressPos_, p - lastPos_};
  // The distance is measured from the press point and the limit is inclusive: at the default 20, a
  // move of (12, 16) has length 20 and starts a drag. If no candidate wants the direction, drag_
  // stays the nearest one.
  if (!dragging_ && drag_ && (p - pressPos_).length() >= dragThreshold) {
    for (Component* d : dragCandidates_)
      if (alive(d) && asDrag(d)->wantsDrag(p - pressPos_)) {
        drag_ = d;
        break;
      }
    dragging_ = true;
    clickEligible_ = false;
    if (Component* press = press_) {
      // Cleared before the call, so that up() does not send this target a second pointerUp().
      press_ = nullptr;
      asPress(press)->pointerUp(e);
    }
    if (alive(drag_)) asDrag(drag_)->beginDrag(e);
  }
  if (dragging_) {
    if (alive(drag_) && (p.x != lastPos_.x || p.y != lastPos_.y)) asDrag(drag_)->drag(e);
  } else if (alive(press_)) {
    // Only changes are reported; inside_ starts as true in down(), so a finger that stays on the
    // target causes no call.
    const bool inside = ui_.pressTargetAt(p) == press_;
    if (inside != inside_) {
      inside_ = inside;
      asPress(press_)->pointerInside(inside);
    }
  }
  lastPos_ = p;
}

void PointerRouter::up(Vec2 p) {
  Component* press = press_;
  Component* drag = drag_;
  const bool wasDragging = dragging_, eligible = clickEligible_;
  const PointerEvent e{p, pressPos_, p - lastPos_};
  // State is copied and reset before any handler runs, so a handler that reaches the router again
  // finds no press active.
  reset();
  if (alive(press)) {
    asPress(press)->pointerUp(e);
    // Hit-tested after the release so the pressed look's smaller size plays no part.
    if (eligible && alive(press) && ui_.pressTargetAt(p) == press) asPress(press)->pointerClick(e);
  }
  if (wasDragging && alive(drag)) asDrag(drag)->endDrag(e);
}

void PointerRouter::cancel() {
  Component* press = press_;
  Component* drag = drag_;
  const bool wasDragging = dragging_;
  const PointerEvent e{lastPos_, pressPos_, {}};
  reset();
  if (alive(press)) asPress(press)->pointerUp(e);
  if (wasDragging && alive(drag)) asDrag(drag)->endDrag(e);
}

void PointerRouter::forget(const Component& c) {
  if (press_ == &c) press_ = nullptr;
  // The erase comes before front() is read below, so the component going away cannot be picked
  // again. Before a drag starts the next nearest candidate takes over; during one drag_ becomes
  // null, and no other drag can start until the next press.
  std::erase(dragCandidates_, &c);
  if (drag_ == &c) {
    drag_ = dragging_ || dragCandidates_.empty() ? nullptr : dragCandidates_.front();
    dragging_ = false;
  }
}

void PointerRouter::reset() {
  active_ = false;
  press_ = drag_ = nullptr;
  dragCandidates_.clear();
  dragging_ = false;
  clickEligible_ = false;
}

}  // namespace zv::ui
