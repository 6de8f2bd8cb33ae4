// The root of a screen-space UI: its subtree is drawn over the cameras across the whole
// 1080 x 1920 canvas and receives the pointer. Several canvases stack by sortOrder (higher on top);
// equal orders stack in the order they were enabled. A canvas below another canvas is drawn as a
// canvas of its own, with its own order, not as part of its parent's subtree.
#pragma once

#include "platform/ui/internal/ui_component.h"
#include "platform/engine/internal/input.h"
#include "platform/engine/internal/math.h"

namespace zv::ui {

class Canvas : public UiComponent {
 public:
  Kind kind() const override { return Kind::Canvas; }
  int sortOrder = 0;

  static constexpr Rect screenRect() { return {0, 0, kScreenWidth, kScreenHeight}; }

  void onEnable() override;
  void onDisable() override;
};

// Fades or locks a whole subtree at once: panels fade in through its alpha, and a panel that is
// leaving stops taking taps through blocksRaycasts.
class CanvasGroup : public UiComponent {
 public:
  Kind kind() const override { return Kind::CanvasGroup; }
  float alpha = 1;
  bool interactable = true;    // false: every control below ignores the pointer and looks disabled
  bool blocksRaycasts = true;  // false: nothing below is hit (taps fall through to what is under)
};

// Cuts the drawing and the hit area of its object and everything below it to the object's rect
// (the viewport of a scroll view).
class RectMask : public UiComponent {
 public:
  Kind kind() const override { return Kind::RectMask; }
};

}  // namespace zv::ui
