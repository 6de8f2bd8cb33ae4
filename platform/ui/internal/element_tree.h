// The walk over a canvas in drawing order that both drawing and hit testing use, so what is seen
// and what is hit can never disagree: parents before children, siblings in order (later on top),
// inactive objects skipped with their subtrees, nested canvases left to their own walk.
#pragma once

#include "platform/engine/internal/math.h"
#include "platform/ui/internal/affine.h"

namespace zv {
class GameObject;
}

namespace zv::ui {

class Canvas;
class RectTransform;
class Selectable;
class Visual;

// What one object carries for the UI, found in one pass over its components.
struct ElementParts {
  static constexpr int kMaxVisuals = 8;  // more on one object are not drawn
  RectTransform* rect = nullptr;
  bool canvas = false;
  bool mask = false;
  Selectable* selectable = nullptr;
  float groupAlpha = 1;
  bool groupBlocksRaycasts = true;
  Visual* visuals[kMaxVisuals] = {};
  int visualCount = 0;
};
ElementParts scanParts(const GameObject& object);

// What an element inherits on the way down.
struct ElementState {
  Affine toScreen;   // the element's layout space to the screen
  Rect rect;         // its layout rect
  float alpha = 1;   // canvas groups and disabled controls
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;         // screen units, when clipped
  bool clipContains(Vec2 screenPoint) const { return !clipped || clip.contains(screenPoint); }
};

class ElementVisitor {
 public:
  virtual ~ElementVisitor() = default;
  // False skips the element's children (leave is still called).
  virtual bool enter(GameObject& object, const ElementState& state, const ElementParts& parts) = 0;
  virtual void leave(GameObject& /*object*/, const ElementState& /*state*/, const ElementParts& /*parts*/) {}
};

void walkCanvas(Canvas& canvas, ElementVisitor& visitor);

// The state of one object, computed from its ancestors (for single queries).
ElementState stateOf(const GameObject& object);

}  // namespace zv::ui
