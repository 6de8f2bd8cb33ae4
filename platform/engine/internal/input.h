// Pointer, touch and key state as game code reads it, fed by the window driver or the automation
// driver. Positions are in screen units: the 1080 x 1920 portrait canvas, origin bottom-left,
// whatever the size of the window the canvas is letterboxed into.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/internal/math.h"

namespace zv {

inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, Left, Right, Up, Down, Space, Enter, Backspace, Delete, Tab, Home, End, Count };

class Input {
 public:
  // --- what game code reads ---
  // The primary pointer is the mouse or the first touch: button 0 held / pressed / released this frame.
  bool pointerHeld() const { return primaryHeld_; }
  bool pointerDown() const { return primaryDown_; }
  bool pointerUp() const { return primaryUp_; }
  Vec2 pointerPosition() const { return primaryPosition_; }
  bool getMouseButton(int button) const { return button == 0 && pointerHeld(); }
  bool getMouseButtonDown(int button) const { return button == 0 && pointerDown(); }
  bool getMouseButtonUp(int button) const { return button == 0 && pointerUp(); }
  Vec2 mousePosition() const { return primaryPosition_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool getKey(Key k) const { return !withheld_ && held_[idx(k)]; }
  bool getKeyDown(Key k) const { return !withheld_ && down_[idx(k)]; }
  bool getKeyUp(Key k) const { return !withheld_ && up_[idx(k)]; }
  // -1 (left held), 0 or 1 (right held), as a keyboard's horizontal axis.
  float horizontalAxis() const;

  // Whether the primary pointer is over an interactive UI element; answered by the UI layer.
  bool isPointerOverUI() const { return pointerOverUi_ ? pointerOverUi_(primaryPosition_) : false; }
  void setPointerOverUiQuery(std::function<bool(Vec2)> query) { pointerOverUi_ = std::move(query); }

  // Text typed this frame (UTF-8), for the focused input field.
  const std::string& typedText() const { return typed_; }

  // --- what drivers feed ---
  void press(int fingerId, Vec2 screenPos);
  void move(int fingerId, Vec2 screenPos);
  void release(int fingerId, Vec2 screenPos);
  void keyDown(Key k);
  void keyUp(Key k);
  void typeText(const std::string& utf8) { pendingTyped_ += utf8; }
  void releaseAll();
  // For the rest of this frame code reads no pointer, touch, key or text, as if nobody touched the
  // device: what an overlay that owns the whole screen (a full-screen advert) calls once the UI
  // has routed this frame's input to it. The next frame reads the device again.
  void withholdThisFrame();

  // Called by the frame loop once per frame before anything reads input: ages the phases so
  // "down" and "up" last exactly one frame, and ended touches disappear the frame after.
  void beginFrame();

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  struct RawFinger {
    int id;
    Vec2 pos;
    Vec2 lastFramePos;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = true;
  };
  void rebuildTouches();

  std::vector<RawFinger> fingers_;
  std::vector<Touch> touches_;
  bool primaryHeld_ = false, primaryDown_ = false, primaryUp_ = false;
  Vec2 primaryPosition_;
  // Pending edges recorded by the drivers since the last beginFrame.
  bool pendingPrimaryDown_ = false, pendingPrimaryUp_ = false;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{}, down_{}, up_{}, pendingDown_{}, pendingUp_{};
  std::string typed_, pendingTyped_;
  bool withheld_ = false;
  std::function<bool(Vec2)> pointerOverUi_;
};

}  // namespace zv
