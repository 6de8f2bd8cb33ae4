// Where a UI element sits: a rectangle placed against its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta — the scheme phone UI toolkits use, so layouts written
// for one screen shape stretch sensibly to another.
//
//   anchorMin / anchorMax: corners of the anchor box, as fractions (0..1) of the parent's rect.
//     Equal anchors pin the element to one point; different ones stretch it with the parent.
//   sizeDelta: the element's size minus the anchor box's size (its plain size when anchors are equal).
//   pivot: the point of the element (fractions of its own size) that anchoredPosition places, and
//     the point it scales and rotates about.
//   anchoredPosition: the pivot's offset from its spot in the anchor box.
//
// All rects are in canvas units (1080 x 1920, origin bottom-left, y up) *before* any scale or
// rotation: layout never sees the press animation of a button. The object's Transform adds the
// visual part: local scale and z rotation about the pivot, and local position as an extra offset
// (what tweens move), for drawing and hit tests alike.
#pragma once

#include "platform/ui/internal/ui_component.h"
#include "platform/engine/internal/math.h"
#include "platform/ui/internal/affine.h"

namespace zv {
class GameObject;
}

namespace zv::ui {

class RectTransform : public UiComponent {
 public:
  Kind kind() const override { return Kind::RectTransform; }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  // Extra scale about the rect's centre, owned by the pressed look of buttons so that it never
  // fights an animation of the Transform's scale.
  float feedbackScale = 1;

  // The same placement as offsets of the rect's corners from the anchor box's corners.
  Vec2 offsetMin() const { return anchoredPosition - mul(sizeDelta, pivot); }
  Vec2 offsetMax() const { return anchoredPosition + mul(sizeDelta, Vec2{1, 1} - pivot); }
  void setOffsetMin(Vec2 value);
  void setOffsetMax(Vec2 value);

  // --- presets (each sets anchors, pivot, position and size together) ---
  // Fills the parent, inset by the given margins.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Pinned at the parent's centre.
  void centered(Vec2 size, Vec2 offset = {});
  // Pinned to one of the parent's nine points (a corner, an edge's middle, the centre) with the
  // pivot on the same point, so `offset` moves it from there (y up).
  void pinned(Vec2 anchorAndPivot, Vec2 size, Vec2 offset = {});
  // Full width across the parent's top / bottom, `height` tall.
  void topBar(float height, float insetX = 0, float offsetY = 0);
  void bottomBar(float height, float insetX = 0, float offsetY = 0);

  // The size, keeping the anchors; for stretched axes this changes the size delta accordingly.
  void setSize(Vec2 size);
  void setWidth(float w) { setSize({w, rect().h}); }
  void setHeight(float h) { setSize({rect().w, h}); }
  Vec2 size() const { const Rect r = rect(); return {r.w, r.h}; }

  // --- results ---
  // The rect this placement gives inside `parent` (pure: used by layout code that knows the parent).
  Rect rectIn(const Rect& parent) const;
  // The pivot point for that rect.
  Vec2 pivotPointIn(const Rect& rect) const { return {rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y}; }
  // Makes rectIn(parent) equal `target`, keeping the anchors and the pivot.
  void setRectIn(const Rect& parent, const Rect& target);

  // The element's rect and its parent's, in canvas units (see the file comment).
  Rect rect() const;
  Rect parentRect() const;
  void setRect(const Rect& target) { setRectIn(parentRect(), target); }

  // Where it is on screen, after every scale and rotation above it.
  Affine toScreen() const;
  Rect screenBounds() const;
  Vec2 screenCenter() const;
  bool containsScreenPoint(Vec2 screenPoint) const;
};

// The layout rect of any object: its RectTransform's, or its parent's when it has none (an
// object without one is a plain group); the whole screen for a canvas or a root.
Rect layoutRectOf(const GameObject& object);
// The visual map of one object about its own pivot (identity without a RectTransform).
Affine localMatrixOf(const GameObject& object, const Rect& rect);
Affine localMatrix(const RectTransform& rt, const Rect& rect);
// Maps the object's layout space to the screen.
Affine toScreenOf(const GameObject& object);

}  // namespace zv::ui
