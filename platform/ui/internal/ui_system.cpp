/*
 * Runs the UI of one world: lays out groups, routes pointer and keyboard input, holds the text
 * focus and draws the canvases over the scene. Drawing and hit testing walk the same canvases in
 * the same order, so the last hit found is the one on top. Layout runs before input, at the end of
 * the frame and again before drawing, because each of these reads rects that earlier code may have
 * changed. Canvases, groups and the focused field are held as plain pointers, so they have to be
 * dropped before their objects die.
 */
#include "platform/ui/internal/ui_system.h"

#include <algorithm>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/element_tree.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/selectable.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

namespace {

render::Affine2D toRender(const Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Collects the objects under a point in walk order, back to front; raycastAll turns the list
// round.
class RaycastVisitor final : public ElementVisitor {
 public:
  explicit RaycastVisitor(Vec2 p, std::vector<UiHit>& hits) : p_(p), hits_(hits) {}
  bool enter(GameObject& o, const ElementState& s, const ElementParts& parts) override {
    // Neither can anything below: groups and clips only ever narrow on the way down.
    if (!s.blocksRaycasts || !s.clipContains(p_)) return false;
    // A transform scaled to zero has no inverse, so the object itself can't be hit, but the walk
    // still goes on to its children.
    if (parts.visualCount == 0 || !s.toScreen.invertible()) return true;
    const Vec2 local = s.toScreen.inverse().apply(p_);
    for (int i = 0; i < parts.visualCount; ++i)
      if (parts.visuals[i]->blocksPointer(s.rect, local)) {
        hits_.push_back({&o, parts.visuals[i]});
        // One hit per object, however many of its visuals block the point.
        break;
      }
    return true;
  }

 private:
  Vec2 p_;
  std::vector<UiHit>& hits_;
};

class DrawVisitor final : public ElementVisitor {
 public:
  explicit DrawVisitor(render::DrawContext& dc) : dc_(dc) {}
  bool enter(GameObject&, const ElementState& s, const ElementParts& parts) override {
    // leave pops for a mask whatever the alpha, so the push must come before the early return or
    // the clip stack would go out of balance.
    if (parts.mask) dc_.pushClip(s.clip);
    if (s.alpha <= 0.001f || (s.clipped && (s.clip.w <= 0 || s.clip.h <= 0))) return false;
    drawVisuals(s, parts, false);
    return true;
  }
  void leave(GameObject&, const ElementState& s, const ElementParts& parts) override {
    if (s.alpha > 0.001f) drawVisuals(s, parts, true);
    if (parts.mask) dc_.popClip();
  }

 private:
  void drawVisuals(const ElementState& s, const ElementParts& parts, bool after) {
    if (parts.visualCount == 0) return;
    // Both scopes end with this call, so the children's draws don't inherit this placement and
    // fade on top of their own.
    render::TransformScope place(dc_, toRender(s.toScreen));
    render::OpacityScope fade(dc_, s.alpha);
    for (int i = 0; i < parts.visualCount; ++i) {
      if (after) parts.visuals[i]->drawAfterChildren(dc_, s.rect);
      else parts.visuals[i]->draw(dc_, s.rect);
    }
  }

  render::DrawContext& dc_;
};

}  // namespace

// Picks up canvases and enabled layout groups that were in the world before the system. The add
// calls skip duplicates, so one that also registers itself is listed once.
UiSystem::UiSystem(World& world) : world_(world), router_(*this) {
  for (Canvas* c : world.findObjectsOfType<Canvas>()) addCanvas(*c);
  for (LayoutGroup* g : world.findObjectsOfType<LayoutGroup>())
    if (g->enabled()) addLayoutGroup(*g);
  world.input().setPointerOverUiQuery([this](Vec2 p) { return isPointerOverUi(p); });
  ensureOverlay();
}

UiSystem::~UiSystem() {
  // The render system may already be gone (systems go down with their world, in any order), so
  // the overlay is not unregistered here; it never outlives the world that draws it.
  world_.input().setPointerOverUiQuery(nullptr);
}

// Called every frame because the render system may be added after this one; overlayHost_ keeps the
// registration to a single time.
void UiSystem::ensureOverlay() {
  if (overlayHost_) return;
  if (auto* rs = world_.system<RenderSystem>()) {
    rs->addOverlay(this);
    overlayHost_ = rs;
  }
}

// ---------------------------------------------------------------- canvases

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> out = canvases_;
  // Stable, so canvases with equal sortOrder keep the order they were added in: A 0, B 5, C 0
  // becomes A, C, B.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::addLayoutGroup(LayoutGroup& group) {
  if (std::find(groups_.begin(), groups_.end(), &group) == groups_.end()) groups_.push_back(&group);
}

void UiSystem::removeLayoutGroup(LayoutGroup& group) { std::erase(groups_, &group); }

void UiSystem::layoutNow() { ui::layoutGroups(groups_); }

// ---------------------------------------------------------------- hit tests

std::vector<UiHit> UiSystem::raycastAll(Vec2 p) {
  std::vector<UiHit> hits;
  RaycastVisitor visitor(p, hits);
  for (Canvas* c : canvasesInDrawOrder()) walkCanvas(*c, visitor);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* UiSystem::hitTestTopmost(Vec2 p) {
  auto hits = raycastAll(p);
  return hits.empty() ? nullptr : hits.front().object;
}

bool UiSystem::isPointerOverInteractive(Vec2 p) {
  GameObject* hit = hitTestTopmost(p);
  return findPressHandler(hit) || findDragHandler(hit);
}

Component* UiSystem::pressTargetAt(Vec2 p) { return findPressHandler(hitTestTopmost(p)); }

Vec2 UiSystem::screenCenterOf(const GameObject& element) {
  layoutNow();
  const ElementState s = stateOf(element);
  return s.toScreen.apply(s.rect.center());
}

// Tests only the element's centre. A control is covered when a press there would go to another
// component, so a label on top that passes its press to the control doesn't count. An element
// without a pointer target must itself be the top hit or contain it; no hit at all counts as
// covered.
bool UiSystem::isCovered(const GameObject& element) {
  if (!element.activeInHierarchy()) return true;
  const Vec2 c = screenCenterOf(element);  // lays out first
  Component* own = nullptr;
  for (auto& comp : element.components())
    if (auto* u = dynamic_cast<UiComponent*>(comp.get()); u && u->enabled() && u->asPointerTarget()) {
      own = u;
      break;
    }
  if (own) return pressTargetAt(c) != own;
  GameObject* top = hitTestTopmost(c);
  return !top || !(top == &element || top->transform().isChildOf(&element.transform()));
}

bool UiSystem::isClickable(const GameObject& element) {
  if (!element.activeInHierarchy()) return false;
  auto* control = element.getComponent<Selectable>();
  if (!control || !control->isActiveAndEnabled() || !control->isInteractable()) return false;
  return !isCovered(element);
}

// ---------------------------------------------------------------- focus

void UiSystem::setFocus(InputField* field, bool endEdit) {
  if (field == focused_) return;
  // A field that can't take input becomes null, so asking for it still takes the focus away from
  // the old one.
  if (field && (!field->isActiveAndEnabled() || !field->isInteractable())) field = nullptr;
  InputField* old = focused_;
  // Changed before focusLost runs, so a handler that reads or moves the focus works on the new
  // state.
  focused_ = field;
  if (old) old->focusLost(endEdit);
  // The old field's end-of-edit handler may have moved the focus itself; that choice stands.
  if (field && focused_ == field) field->focusGained();
}

void UiSystem::forget(Component& c) {
  router_.forget(c);
  if (focused_ == &c) {
    InputField* f = focused_;
    // Cleared before the call, so the field going away is no longer the focus while its handler
    // runs.
    focused_ = nullptr;
    f->focusLost(false);
  }
}

// Back leaves the focused field first and raises backPressed only when there is none. Each later
// step checks focused_ again, since the one before may have moved or dropped the focus. Typed text
// goes in ahead of Enter, so characters from the same frame are part of what is submitted.
void UiSystem::handleKeyboard(const Input& in) {
  if (in.getKeyDown(Key::Back)) {
    if (focused_) setFocus(nullptr);
    else backPressed.raise();
  }
  if (focused_ && (!focused_->isActiveAndEnabled() || !focused_->isInteractable())) setFocus(nullptr);
  if (focused_ && !in.typedText().empty()) focused_->typeText(in.typedText());
  if (focused_ && in.getKeyDown(Key::Backspace)) focused_->backspace();
  if (focused_ && in.getKeyDown(Key::Enter)) focused_->submit();
}

// ---------------------------------------------------------------- frame

void UiSystem::earlyUpdate(World& world) {
  ensureOverlay();
  layoutNow();
  // Needs the fresh rects from layoutNow for its hit tests. It runs before the keyboard, so a tap
  // that moves the focus also decides which field gets this frame's typing.
  router_.frame(world.input());
  handleKeyboard(world.input());
}

void UiSystem::lateFrame(World&) {
  ensureOverlay();
  layoutNow();
}

// Drops presses and focus first, then matches canvases and groups by owning object, so no pointer
// to the dying object's components stays in either list.
void UiSystem::objectDestroyed(GameObject& object) {
  for (auto& c : object.components()) forget(*c);
  std::erase_if(canvases_, [&](Canvas* c) { return &c->gameObject() == &object; });
  std::erase_if(groups_, [&](LayoutGroup* g) { return &g->gameObject() == &object; });
}

// Ends presses and focus together, before the scene's objects go; the field is told with endEdit
// false, as in forget.
void UiSystem::sceneUnloading(World&) {
  router_.cancel();
  if (focused_) {
    InputField* f = focused_;
    focused_ = nullptr;
    f->focusLost(false);
  }
}

void UiSystem::drawOverlay(render::DrawContext& dc) {
  layoutNow();
  DrawVisitor visitor(dc);
  for (Canvas* c : canvasesInDrawOrder()) walkCanvas(*c, visitor);
}

}  // namespace zv::ui
