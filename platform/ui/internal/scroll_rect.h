// A scroll view: content larger than its viewport, moved by dragging, with optional inertia and
// an elastic pull past the ends that springs back. The viewport clips the content (give it a
// RectMask). Positions are read and set as fractions: vertical 1 = top, 0 = bottom ("scroll to
// top" is setVerticalNormalizedPosition(1)); horizontal 0 = left, 1 = right. Content that fits
// the viewport sits at the top (left) and reads 1 (0).
//
// Motion runs on unscaled time, so lists still scroll while a game is paused.
#pragma once

#include "platform/ui/internal/ui_component.h"
#include "platform/engine/internal/event.h"
#include "platform/ui/internal/pointer_target.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class ScrollRect : public UiComponent, public DragTarget, public Visual {
 public:
  Visual* asVisual() override { return this; }
  DragTarget* asDragTarget() override { return this; }
  enum class Movement { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: the scroll view's own rect
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;        // seconds the spring takes to bring the content back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  bool showScrollbar = true;
  Color scrollbarColor = theme::kTextSecondary.withAlpha(0.5f);
  float scrollbarWidth = 8;

  Event<Vec2> onValueChanged;  // the normalized position, after it moved

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float value);

  // How far the content is scrolled from the top-left, in canvas units (x right, y down the list),
  // and the largest in-range offset. Rows just added are laid out first.
  Vec2 scrollOffset() const;
  Vec2 maxScrollOffset() const;
  void setScrollOffset(Vec2 offset);

  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void dragPossible(const PointerEvent&) override { stopMovement(); }
  bool wantsDrag(Vec2 direction) const override;
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent&) override { dragging_ = false; }

  void lateUpdate() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;
  void drawAfterChildren(render::DrawContext& dc, const Rect& rect) override;

 private:
  Rect viewRect() const;
  Rect contentRect() const;
  void layoutContent() const;
  Vec2 currentOffset() const;
  Vec2 currentMax() const;
  Vec2 pointerInViewport(Vec2 screen) const;
  // Pulls an out-of-range offset back toward the range, as a rubber band does.
  Vec2 rubberBand(Vec2 raw) const;

  bool dragging_ = false;
  Vec2 dragStartOffset_, dragStartPointer_;
  Vec2 velocity_, previousOffset_;
  bool hasPrevious_ = false;
};

}  // namespace zv::ui
