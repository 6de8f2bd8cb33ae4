/*
 * Works out where each UI element lands on screen and how it is faded, clipped and blocked.
 * scanParts gathers what one object carries, childState folds that into the parent's state, and
 * walk hands the result to a visitor on the way down. stateOf replays the same steps for one
 * object along its ancestor chain, so a change to how state is inherited belongs in the shared
 * helpers, where both routes pick it up.
 */
#include "platform/ui/internal/element_tree.h"

#include <algorithm>
#include <vector>

#include "platform/engine/internal/game_object.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/selectable.h"
#include "platform/ui/internal/theme.h"

namespace zv::ui {

namespace {

ElementState rootState() {
  ElementState s;
  s.rect = Canvas::screenRect();
  return s;
}

// Rects that don't overlap give a zero size, not a negative one: spans 0 to 100 and 150 to 200
// give x 150, width 0.
Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What one object does to itself and its subtree: groups, a disabled control's dimming, a mask.
void applyOwnEffects(ElementState& s, const ElementParts& parts) {
  s.alpha *= parts.groupAlpha;
  s.blocksRaycasts = s.blocksRaycasts && parts.groupBlocksRaycasts;
  if (parts.selectable && parts.selectable->dimWhenDisabled && !parts.selectable->isInteractable())
    s.alpha *= theme::kDisabledOpacity;
  if (parts.mask) {
    // A clip is an upright screen rect, so a rotated mask cuts to the bounds of its turned shape.
    const Rect own = s.toScreen.mapBounds(s.rect);
    s.clip = s.clipped ? intersect(s.clip, own) : own;
    s.clipped = true;
  }
}

// The order matters: the matrix needs the new rect, and a mask needs both. An object without a
// RectTransform keeps its parent's rect and matrix.
ElementState childState(const ElementState& parent, const ElementParts& parts) {
  ElementState s = parent;
  if (parts.rect) s.rect = parts.rect->rectIn(parent.rect);
  if (parts.rect) s.toScreen = parent.toScreen * localMatrix(*parts.rect, s.rect);
  applyOwnEffects(s, parts);
  return s;
}

void walk(GameObject& object, const ElementState& state, const ElementParts& parts, ElementVisitor& visitor) {
  if (visitor.enter(object, state, parts)) {
    for (Transform* child : object.transform().children()) {
      GameObject& c = child->gameObject();
      if (!c.activeSelf() || c.isDestroyed()) continue;
      const ElementParts childParts = scanParts(c);
      // Only an enabled Canvas sets this flag; under a disabled one the object is walked as an
      // ordinary child.
      if (childParts.canvas) continue;  // drawn as a canvas of its own
      walk(c, childState(state, childParts), childParts, visitor);
    }
  }
  visitor.leave(object, state, parts);
}

}  // namespace

ElementParts scanParts(const GameObject& object) {
  ElementParts p;
  for (auto& c : object.components()) {
    auto* u = dynamic_cast<UiComponent*>(c.get());
    if (!u) continue;
    switch (u->kind()) {
      case UiComponent::Kind::RectTransform:
        if (!p.rect) p.rect = static_cast<RectTransform*>(u);
        continue;
      case UiComponent::Kind::Canvas: p.canvas = p.canvas || u->enabled(); continue;
      case UiComponent::Kind::CanvasGroup:
        if (u->enabled()) {
          auto* g = static_cast<CanvasGroup*>(u);
          p.groupAlpha *= g->alpha;
          p.groupBlocksRaycasts = p.groupBlocksRaycasts && g->blocksRaycasts;
        }
        continue;
      case UiComponent::Kind::RectMask: p.mask = p.mask || u->enabled(); continue;
      // This case leaves the switch with break, not continue, because a control can also be a
      // visual, as InputField is, and must still reach the collection below.
      case UiComponent::Kind::Selectable:
        if (!p.selectable && u->enabled()) p.selectable = static_cast<Selectable*>(u);
        break;
      case UiComponent::Kind::LayoutGroup:
      case UiComponent::Kind::Other: break;
    }
    // The walk only visits objects active in the hierarchy, so the own flag is all that's left.
    if (u->enabled() && p.visualCount < ElementParts::kMaxVisuals)
      if (Visual* v = u->asVisual()) p.visuals[p.visualCount++] = v;
  }
  return p;
}

ElementState stateOf(const GameObject& object) {
  std::vector<const GameObject*> chain{&object};
  if (!object.getComponent<Canvas>())
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
      chain.push_back(&t->gameObject());
      if (t->gameObject().getComponent<Canvas>()) break;
    }
  ElementState s = rootState();
  // The chain was built from the object upwards, so it is replayed backwards to start at the
  // canvas.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const ElementParts parts = scanParts(**it);
    // A canvas keeps the screen rect and ignores its own RectTransform, matching walkCanvas.
    if (parts.canvas) applyOwnEffects(s, parts);
    else s = childState(s, parts);
  }
  return s;
}

void walkCanvas(Canvas& canvas, ElementVisitor& visitor) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  const ElementParts parts = scanParts(root);
  ElementState s = rootState();
  applyOwnEffects(s, parts);
  walk(root, s, parts, visitor);
}

}  // namespace zv::ui
