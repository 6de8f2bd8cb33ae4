/*
 * Turns driver events, which can arrive at any time between frames, into state that game code
 * reads frame by frame. Events set pending edges and raw finger entries; beginFrame() then moves
 * these into the down and up flags, the touch list and the typed text. Held keys and the primary
 * position skip that step and change at once. Finger 0 feeds the primary pointer as well as its
 * own touch.
 */
#include "platform/engine/internal/input.h"

#include <algorithm>

namespace zv {

float Input::horizontalAxis() const {
  float v = 0;
  if (getKey(Key::Left)) v -= 1;
  if (getKey(Key::Right)) v += 1;
  return v;
}

void Input::press(int fingerId, Vec2 pos) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const RawFinger& f) { return f.id == fingerId; });
  if (it != fingers_.end() && it->held) return;  // a second down without an up changes nothing
  // The finger was released but its Ended frame has not come yet; the new press replaces it, so an
  // id has one entry at most.
  if (it != fingers_.end()) fingers_.erase(it);
  fingers_.push_back({fingerId, pos, pos, true, false, true});
  if (fingerId == 0) {
    pendingPrimaryDown_ = true;
    primaryPosition_ = pos;
  }
}

void Input::move(int fingerId, Vec2 pos) {
  for (auto& f : fingers_)
    if (f.id == fingerId) f.pos = pos;
  if (fingerId == 0) primaryPosition_ = pos;
}

void Input::release(int fingerId, Vec2 pos) {
  for (auto& f : fingers_)
    if (f.id == fingerId && f.held) {
      f.pos = pos;
      f.held = false;
      // The entry stays in the list until rebuildTouches() has reported the end.
      f.releasedThisFrame = true;
      if (fingerId == 0) pendingPrimaryUp_ = true;
    }
  if (fingerId == 0) primaryPosition_ = pos;
}

void Input::keyDown(Key k) {
  // Only a change of state records an edge, so repeated downs from a held key count once.
  if (!held_[idx(k)]) pendingDown_[idx(k)] = true;
  held_[idx(k)] = true;
}

void Input::keyUp(Key k) {
  if (held_[idx(k)]) pendingUp_[idx(k)] = true;
  held_[idx(k)] = false;
}

void Input::releaseAll() {
  // release() edits entries in place, which keeps this loop valid.
  for (auto& f : fingers_)
    if (f.held) release(f.id, f.pos);
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (held_[i]) keyUp(static_cast<Key>(i));
}

void Input::withholdThisFrame() {
  withheld_ = true;
  primaryHeld_ = primaryDown_ = primaryUp_ = false;
  touches_.clear();
  typed_.clear();
}

void Input::beginFrame() {
  withheld_ = false;
  // A press and release between two frames still shows as one frame of "down" then one of "up":
  // the release is held back a frame so a quick tap is never lost.
  primaryDown_ = pendingPrimaryDown_;
  // With both edges pending, this frame shows down and the up stays pending for the next one.
  primaryUp_ = pendingPrimaryUp_ && !pendingPrimaryDown_;
  pendingPrimaryDown_ = false;
  if (primaryUp_) pendingPrimaryUp_ = false;
  bool primaryFingerHeld = false;
  for (auto& f : fingers_)
    if (f.id == 0) primaryFingerHeld = f.held || (f.releasedThisFrame && primaryDown_);
  primaryHeld_ = primaryFingerHeld;

  // Keys have no such delay: one pressed and released between two frames reads as down and up
  // together.
  down_ = pendingDown_;
  up_ = pendingUp_;
  pendingDown_.fill(false);
  pendingUp_.fill(false);
  typed_ = std::move(pendingTyped_);
  pendingTyped_.clear();

  rebuildTouches();
}

void Input::rebuildTouches() {
  touches_.clear();
  std::vector<RawFinger> keep;
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.deltaPosition = f.pos - f.lastFramePos;
    // After a quick tap the first pass reports Began and clears the press flag; the second finds
    // only the release and reports Ended.
    bool releaseNow = f.releasedThisFrame && !f.pressedThisFrame;
    if (f.pressedThisFrame) t.phase = TouchPhase::Began;
    else if (releaseNow) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
    f.lastFramePos = f.pos;
    f.pressedThisFrame = false;
    if (releaseNow) continue;  // gone after its Ended frame
    keep.push_back(f);
  }
  fingers_ = std::move(keep);
}

}  // namespace zv
