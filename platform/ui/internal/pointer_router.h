// Turns the primary pointer into presses, clicks and drags on UI elements, the way a phone does:
//   - a press goes to the nearest PointerTarget at or above the topmost element under the finger;
//   - a click is a press and a release on the same target;
//   - moving further than the drag threshold with a DragTarget above (a scroll view) starts a
//     drag and cancels the click, so flicking a list never taps the row it started on. The drag
//     goes to the nearest target that moves that way (wantsDrag), else to the nearest one.
#pragma once

#include <vector>

#include "platform/engine/internal/math.h"
#include "platform/ui/internal/pointer_target.h"

namespace zv {
class Component;
class GameObject;
class Input;
}  // namespace zv

namespace zv::ui {

class UiSystem;

// The nearest enabled component at or above `hit` that implements the interface.
Component* findPressHandler(GameObject* hit);
Component* findDragHandler(GameObject* hit);

class PointerRouter {
 public:
  explicit PointerRouter(UiSystem& ui) : ui_(ui) {}

  // Once per frame, after input has been read for the frame.
  void frame(const Input& input);
  // Ends the current press without a click (scene change, the pointer lost).
  void cancel();
  // Drops references to a component that is going away.
  void forget(const Component& c);

  bool pressActive() const { return active_; }
  Component* pressTarget() const { return press_; }
  Component* dragTarget() const { return drag_; }
  bool dragging() const { return dragging_; }

  float dragThreshold = 20;  // canvas units (about 2 mm on a phone)

 private:
  void down(Vec2 p);
  void move(Vec2 p);
  void up(Vec2 p);
  void reset();

  UiSystem& ui_;
  bool active_ = false;
  Component* press_ = nullptr;
  Component* drag_ = nullptr;
  std::vector<Component*> dragCandidates_;  // every drag target above the press, nearest first
  bool dragging_ = false;
  bool clickEligible_ = false;
  bool inside_ = false;
  Vec2 pressPos_, lastPos_;
};

}  // namespace zv::ui
