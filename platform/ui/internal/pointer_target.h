// What the pointer router talks to. Components that take presses, clicks or drags implement these
// next to Component; the router finds the nearest one at or above the element that was hit, so a
// tap on a button's label reaches the button, and a drag that starts on a row reaches the scroll
// view around it.
#pragma once

#include "platform/engine/internal/math.h"

namespace zv::ui {

// Positions in screen units (y up).
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // since the previous event of this press
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointerDown(const PointerEvent&) {}
  // The press is over: released anywhere, or taken over by a drag.
  virtual void pointerUp(const PointerEvent&) {}
  // Down and up on this target, with no drag in between: a tap.
  virtual void pointerClick(const PointerEvent&) {}
  // While pressed: whether the finger is (still) over this target.
  virtual void pointerInside(bool /*inside*/) {}
};

class DragTarget {
 public:
  virtual ~DragTarget() = default;
  // A press landed on or under it: a drag may follow (a flinging list stops here).
  virtual void dragPossible(const PointerEvent&) {}
  // Whether it moves along `direction` (the finger's way so far): a vertical list inside a
  // horizontal one leaves sideways drags to the outer list.
  virtual bool wantsDrag(Vec2 /*direction*/) const { return true; }
  virtual void beginDrag(const PointerEvent&) {}
  virtual void drag(const PointerEvent&) {}
  virtual void endDrag(const PointerEvent&) {}
};

}  // namespace zv::ui
