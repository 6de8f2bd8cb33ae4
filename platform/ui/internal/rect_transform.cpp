/*
 * Converts between anchor-based placement and actual rectangles, and builds the matrices that
 * carry those rectangles to the screen. The setters and presets only write the placement fields;
 * nothing is cached, so rect() and toScreen() walk up the parents on each call. rectIn() is the
 * central formula and setRectIn() its inverse. Layout and visual transform stay apart:
 * layoutRectOf() ignores scale and rotation, while toScreenOf() computes the same rects and adds
 * each object's local matrix.
 */
#include "platform/ui/internal/rect_transform.h"

#include <vector>

#include "platform/engine/internal/game_object.h"
#include "platform/ui/internal/canvas.h"

namespace zv::ui {

// Moves the lower-left corner and leaves the upper-right one in place, by splitting the shift
// between size and position. With pivot 0.5, size 100 and position 0, going from -50 to -30 gives
// size 80 and position 10, so the far corner stays at 50.
void RectTransform::setOffsetMin(Vec2 value) {
  const Vec2 shift = value - offsetMin();
  sizeDelta -= shift;
  anchoredPosition += mul(shift, Vec2{1, 1} - pivot);
}

// The mirror case: the lower-left corner stays, so the position takes the pivot's share of the
// shift instead of the remainder.
void RectTransform::setOffsetMax(Vec2 value) {
  const Vec2 shift = value - offsetMax();
  sizeDelta += shift;
  anchoredPosition += mul(shift, pivot);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Margins shrink the size, and their difference moves the centre. In a parent 1000 wide, left 30
  // and right 10 give size delta -40 and position 10, so the element runs from 30 to 990.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::centered(Vec2 size, Vec2 offset) { pinned({0.5f, 0.5f}, size, offset); }

void RectTransform::pinned(Vec2 anchorAndPivot, Vec2 size, Vec2 offset) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
  anchoredPosition = offset;
}

void RectTransform::topBar(float height, float insetX, float offsetY) {
  anchorMin = {0, 1};
  anchorMax = {1, 1};
  // With the pivot on the top edge the bar grows downward from it, and a negative offsetY lowers
  // it.
  pivot = {0.5f, 1};
  sizeDelta = {-2 * insetX, height};
  anchoredPosition = {0, offsetY};
}

void RectTransform::bottomBar(float height, float insetX, float offsetY) {
  anchorMin = {0, 0};
  anchorMax = {1, 0};
  pivot = {0.5f, 0};
  sizeDelta = {-2 * insetX, height};
  anchoredPosition = {0, offsetY};
}

void RectTransform::setSize(Vec2 size) {
  const Rect p = parentRect();
  // Stretched anchors already supply part of the size: with anchors 0 and 1 in a parent 1080 wide,
  // a width of 1000 needs a delta of -80. The pivot point stays where it was.
  const Vec2 anchorSpan = mul({p.w, p.h}, anchorMax - anchorMin);
  sizeDelta = size - anchorSpan;
}

Rect RectTransform::rectIn(const Rect& parent) const {
  const Vec2 origin{parent.x, parent.y}, extent{parent.w, parent.h};
  const Vec2 lo = origin + mul(extent, anchorMin);
  const Vec2 hi = origin + mul(extent, anchorMax);
  const Vec2 size = (hi - lo) + sizeDelta;
  // The pivot fraction is used twice, first in the anchor box and then in the element. For a
  // parent from 0 to 1080, anchors 0 and 1, pivot 0.5, delta -80 and position 10, the size is
  // 1000, the pivot lands at 550 and the corner at 50.
  const Vec2 pivotAt = lo + mul(hi - lo, pivot) + anchoredPosition;
  const Vec2 corner = pivotAt - mul(size, pivot);
  return {corner.x, corner.y, size.x, size.y};
}

void RectTransform::setRectIn(const Rect& parent, const Rect& target) {
  const Vec2 origin{parent.x, parent.y}, extent{parent.w, parent.h};
  const Vec2 lo = origin + mul(extent, anchorMin);
  const Vec2 hi = origin + mul(extent, anchorMax);
  // These are the values offsetMin() and offsetMax() will return afterwards; size and position are
  // solved from them.
  const Vec2 minOffset = Vec2{target.x, target.y} - lo;
  const Vec2 maxOffset = Vec2{target.x + target.w, target.y + target.h} - hi;
  sizeDelta = maxOffset - minOffset;
  anchoredPosition = minOffset + mul(sizeDelta, pivot);
}

Rect RectTransform::rect() const { return layoutRectOf(gameObject()); }

Rect RectTransform::parentRect() const {
  const GameObject& self = gameObject();
  if (self.getComponent<Canvas>()) return Canvas::screenRect();
  const Transform* parent = self.transform().parent();
  return parent ? layoutRectOf(parent->gameObject()) : Canvas::screenRect();
}

Affine RectTransform::toScreen() const { return toScreenOf(gameObject()); }

Rect RectTransform::screenBounds() const { return toScreen().mapBounds(rect()); }

Vec2 RectTransform::screenCenter() const { return toScreen().apply(rect().center()); }

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
  const Affine m = toScreen();
  // The point is taken back into layout space, so rotated elements are tested by their true shape.
  // A matrix that cannot be inverted, as with zero scale, contains no point.
  return m.invertible() && rect().contains(m.inverse().apply(screenPoint));
}

Rect layoutRectOf(const GameObject& object) {
  if (object.getComponent<Canvas>()) return Canvas::screenRect();
  // Walk up to the canvas (or the root), then apply the placements on the way back down.
  std::vector<const GameObject*> chain{&object};
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().getComponent<Canvas>()) break;
    chain.push_back(&t->gameObject());
  }
  Rect r = Canvas::screenRect();
  // The chain was gathered child first, so it is read backwards: each parent's rect must be known
  // before its child's. Objects without a RectTransform pass the rect on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* rt = (*it)->getComponent<RectTransform>()) r = rt->rectIn(r);
  return r;
}

Affine localMatrixOf(const GameObject& object, const Rect& rect) {
  const auto* rt = object.getComponent<RectTransform>();
  if (!rt || object.getComponent<Canvas>()) return {};
  return localMatrix(*rt, rect);
}

Affine localMatrix(const RectTransform& layout, const Rect& rect) {
  const RectTransform* rt = &layout;
  const Transform& t = layout.transform();
  const Vec3 s = t.localScale();
  const Vec3 p = t.localPosition();
  Affine m = Affine::aboutPivot(rt->pivotPointIn(rect), Vec2{s.x, s.y}, t.localEulerAngles().z, {p.x, p.y});
  // A pressed button shrinks toward its middle, wherever its pivot is.
  if (rt->feedbackScale != 1) m = m * Affine::aboutPivot(rect.center(), {rt->feedbackScale, rt->feedbackScale}, 0);
  return m;
}

Affine toScreenOf(const GameObject& object) {
  std::vector<const GameObject*> chain{&object};
  if (!object.getComponent<Canvas>())
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
      if (t->gameObject().getComponent<Canvas>()) break;
      chain.push_back(&t->gameObject());
    }
  Rect r = Canvas::screenRect();
  Affine m;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The rect must be updated first, because the object's matrix turns about a pivot inside its
    // own rect. For a canvas the chain holds only itself and the result is identity.
    if (auto* rt = (*it)->getComponent<RectTransform>()) r = rt->rectIn(r);
    m = m * localMatrixOf(**it, r);
  }
  return m;
}

}  // namespace zv::ui
