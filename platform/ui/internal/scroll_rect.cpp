/*
 * Scrolls by moving the content's anchoredPosition; the offset is not stored but read back from
 * the view and content rects each time. Dragging sets the offset from the finger, and lateUpdate()
 * measures the speed meanwhile, then uses it after release to coast or spring back. All movement
 * goes through setScrollOffset(), which drops disabled axes and raises onValueChanged.
 * currentOffset() and currentMax() trust the present layout, so entry points that need fresh sizes
 * call layoutContent() first.
 */
#include "platform/ui/internal/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/draw/draw_context.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/selectable.h"

namespace zv::ui {

namespace {

float& axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float axis(const Vec2& v, int i) { return i == 0 ? v.x : v.y; }

// How far content dragged `over` units past its end moves: less and less the further it goes.
float rubber(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but never reaches it. In a view of 1000, dragging 200 past the
  // end moves the content about 99.
  const float t = 1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1);
  return t * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Copies settings only: drag state, velocity and onValueChanged are left out, so a copy starts at
// rest. content and viewport still point at the source's objects until onCloned() remaps them.
ScrollRect::ScrollRect(const ScrollRect& o)
    : UiComponent(o),
      DragTarget(o),
      Visual(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movement(o.movement),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      showScrollbar(o.showScrollbar),
      scrollbarColor(o.scrollbarColor),
      scrollbarWidth(o.scrollbarWidth) {}

Rect ScrollRect::viewRect() const { return viewport ? viewport->rect() : layoutRectOf(gameObject()); }

Rect ScrollRect::contentRect() const { return content ? content->rect() : viewRect(); }

void ScrollRect::layoutContent() const {
  if (content) layoutSubtree(content->gameObject());
}

Vec2 ScrollRect::scrollOffset() const {
  layoutContent();
  return currentOffset();
}

Vec2 ScrollRect::maxScrollOffset() const {
  layoutContent();
  return currentMax();
}

Vec2 ScrollRect::currentOffset() const {
  const Rect v = viewRect(), c = contentRect();
  // Zero on both axes means the top-left corners meet. y is up, so vertical scroll is the
  // content's top minus the view's top: tops at 1000 and 800 give 200.
  return {v.x - c.x, (c.y + c.h) - (v.y + v.h)};
}

Vec2 ScrollRect::currentMax() const {
  const Rect v = viewRect(), c = contentRect();
  // Content smaller than the view has a range of zero, not a negative one, which keeps the later
  // clamps valid.
  return {std::max(0.0f, c.w - v.w), std::max(0.0f, c.h - v.h)};
}

void ScrollRect::setScrollOffset(Vec2 offset) {
  if (!content) return;
  const Vec2 now = currentOffset();
  Vec2 delta = offset - now;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // lateUpdate() calls this each frame while no drag is on, so the early return keeps
  // onValueChanged silent while the list rests.
  if (delta.x == 0 && delta.y == 0) return;
  // Scrolling right moves the content left, but scrolling down moves it up, hence the different
  // signs. The offset is not clamped here; callers decide how far it may go.
  content->anchoredPosition += Vec2{-delta.x, delta.y};
  onValueChanged.raise(normalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
  layoutContent();
  const float range = currentMax().y;
  // 1 is the top and 0 the bottom: offset 250 in a range of 1000 gives 0.75. Content that fits
  // counts as being at the top.
  return range > 0 ? 1 - currentOffset().y / range : 1.0f;
}

float ScrollRect::horizontalNormalizedPosition() const {
  layoutContent();
  const float range = currentMax().x;
  return range > 0 ? currentOffset().x / range : 0.0f;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
  layoutContent();
  Vec2 off = currentOffset();
  off.y = (1 - value) * currentMax().y;
  // Clears any remaining fling on this axis, which would otherwise carry the list away from the
  // new position. The other axis keeps its speed.
  velocity_.y = 0;
  setScrollOffset(off);
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
  layoutContent();
  Vec2 off = currentOffset();
  off.x = value * currentMax().x;
  velocity_.x = 0;
  setScrollOffset(off);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setHorizontalNormalizedPosition(p.x);
  setVerticalNormalizedPosition(p.y);
}

Vec2 ScrollRect::pointerInViewport(Vec2 screen) const {
  // Undoing the view's scale and rotation keeps the content under the finger: in a view scaled to
  // 0.5, 50 units on screen are 100 here. The view is used as the frame because the content itself
  // moves during the drag.
  const Affine m = viewport ? viewport->toScreen() : toScreenOf(gameObject());
  return m.inverse().apply(screen);
}

Vec2 ScrollRect::rubberBand(Vec2 raw) const {
  const Vec2 hi = currentMax();
  const Rect v = viewRect();
  Vec2 out = raw;
  for (int i = 0; i < 2; ++i) {
    const float view = i == 0 ? v.w : v.h;
    float& value = axis(out, i);
    if (value < 0) value = rubber(value, view);
    else if (value > axis(hi, i)) value = axis(hi, i) + rubber(value - axis(hi, i), view);
  }
  return out;
}

bool ScrollRect::wantsDrag(Vec2 d) const {
  // An exact diagonal counts as vertical.
  const bool mostlyVertical = std::fabs(d.y) >= std::fabs(d.x);
  return mostlyVertical ? vertical : horizontal;
}

void ScrollRect::beginDrag(const PointerEvent& e) {
  if (!content) return;
  layoutContent();
  dragging_ = true;
  velocity_ = {};
  // The start is taken here and not at the press, so the distance spent reaching the drag
  // threshold does not make the content jump.
  dragStartOffset_ = currentOffset();
  dragStartPointer_ = pointerInViewport(e.position);
}

void ScrollRect::drag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag, not from the last event, so the rubber band is applied
  // once to the whole distance and does not compound.
  const Vec2 d = pointerInViewport(e.position) - dragStartPointer_;
  // The finger moving up pulls the list up (further down it); moving left pulls it left.
  Vec2 raw = dragStartOffset_ + Vec2{-d.x, d.y};
  if (movement == Movement::Elastic) raw = rubberBand(raw);
  else if (movement == Movement::Clamped) {
    const Vec2 hi = currentMax();
    raw = {std::clamp(raw.x, 0.0f, hi.x), std::clamp(raw.y, 0.0f, hi.y)};
  }
  setScrollOffset(raw);
}

void ScrollRect::lateUpdate() {
  if (!content) return;
  // Unscaled time keeps lists moving when game time is slowed or stopped. The check below also
  // protects the division by dt.
  const float dt = world().time().unscaledDeltaTime;
  if (dt <= 0) return;
  const Vec2 now = currentOffset();
  if (dragging_) {
    if (inertia && hasPrevious_) {
      const Vec2 measured = (now - previousOffset_) / dt;
      // Blending evens out jitter in the finger's speed: at 60 frames a second each new
      // measurement counts for about a sixth, and from 0.1 s per frame it replaces the old value.
      velocity_ = lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
  } else {
    const Vec2 hi = currentMax();
    Vec2 off = now;
    for (int i = 0; i < 2; ++i) {
      float& v = axis(velocity_, i);
      float& p = axis(off, i);
      if (!(i == 0 ? horizontal : vertical)) {
        v = 0;
        continue;
      }
      const float target = std::clamp(p, 0.0f, axis(hi, i));
      // Past an end the spring takes over from inertia, starting with the current velocity. The
      // last half unit is snapped so that the motion really ends.
      if (movement == Movement::Elastic && std::fabs(p - target) > 0.01f) {
        p = smoothDamp(p, target, v, elasticity, dt);
        if (std::fabs(p - target) < 0.5f) {
          p = target;
          v = 0;
        }
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, half the speed is left after half a second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      // Reaching an end stops the fling at once. This also brings the list back if its content has
      // shrunk.
      if (movement == Movement::Clamped && (p < 0 || p > axis(hi, i))) {
        p = std::clamp(p, 0.0f, axis(hi, i));
        v = 0;
      }
    }
    setScrollOffset(off);
  }
  // Read again after the move, since setScrollOffset() ignores disabled axes and its listeners may
  // have changed the position.
  previousOffset_ = currentOffset();
  hasPrevious_ = true;
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
  // Stops the first frame after enabling from measuring speed against an old offset.
  hasPrevious_ = false;
  detail::forgetInUi(*this);
}

void ScrollRect::onCloned(const CloneMap& map) {
  content = map.remap(content);
  viewport = map.remap(viewport);
}

void ScrollRect::drawAfterChildren(render::DrawContext& dc, const Rect&) {
  if (!showScrollbar || !content) return;
  const Rect v = viewRect(), c = contentRect();
  const float inset = 6;
  // The half unit of slack avoids showing a bar for mere rounding differences.
  if (vertical && c.h > v.h + 0.5f) {
    // The thumb covers the same share of the view as the view does of the content: a view of 800
    // over 3200 gives 200. The minimum keeps it visible in very long lists.
    const float thumb = std::max(48.0f, v.h * v.h / c.h);
    // Clamped because the position leaves 0..1 while the content is pulled past an end, and the
    // thumb must stay in its track.
    const float n = clamp01(verticalNormalizedPosition());
    const Rect r{v.x + v.w - scrollbarWidth - inset, v.y + (v.h - thumb) * n, scrollbarWidth, thumb};
    dc.fillRoundedRect(r, scrollbarWidth * 0.5f, scrollbarColor);
  }
  if (horizontal && c.w > v.w + 0.5f) {
    const float thumb = std::max(48.0f, v.w * v.w / c.w);
    const float n = clamp01(horizontalNormalizedPosition());
    // Here 0 is the left end, so the thumb moves right as the offset grows.
    const Rect r{v.x + (v.w - thumb) * n, v.y + inset, thumb, scrollbarWidth};
    dc.fillRoundedRect(r, scrollbarWidth * 0.5f, scrollbarColor);
  }
}

}  // namespace zv::ui
