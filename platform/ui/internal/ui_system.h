// The UI's place in the frame. Added to a World once (world.addSystem<ui::UiSystem>(world)) and
// living as long as it, it:
//   - lays out every canvas (layout groups) before routing the pointer and before drawing;
//   - routes the primary pointer to the topmost element (PointerRouter) in the early update, so
//     game code in update already knows whether a tap was the UI's;
//   - answers "is the pointer over the UI" for Input::isPointerOverUI();
//   - owns the keyboard focus: typed text, Backspace and Enter go to the focused input field;
//     the back key ends an edit, or else raises backPressed;
//   - draws every canvas as a screen overlay of the RenderSystem.
//
// Drawing order is the canvases' sortOrder, then the hierarchy (parents first, later siblings on
// top). Hit tests walk the same order backwards: the first element that blocks the pointer is
// the one hit — an image with raycastTarget, a text with raycastTarget, or a control. Inactive
// objects are neither drawn nor hit; a CanvasGroup with blocksRaycasts false lets taps through.
#pragma once

#include <vector>

#include "platform/engine/internal/event.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/pointer_router.h"

namespace zv::ui {

class Canvas;
class InputField;
class LayoutGroup;
class Visual;

struct UiHit {
  GameObject* object = nullptr;
  Visual* visual = nullptr;
};

class UiSystem : public WorldSystem, public ScreenOverlay {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  World& world() const { return world_; }

  // --- hit tests (screen units, origin bottom-left) ---
  // Everything that blocks the pointer at that point, topmost first.
  std::vector<UiHit> raycastAll(Vec2 screenPoint);
  // The topmost element that blocks the pointer there (null: the pointer reaches the game).
  GameObject* hitTestTopmost(Vec2 screenPoint);
  // Whether a tap there is the UI's: some element blocks it. What Input::isPointerOverUI asks.
  bool isPointerOverUi(Vec2 screenPoint) { return hitTestTopmost(screenPoint) != nullptr; }
  // Whether a tap there would reach a control (a button, field, toggle, slider or scroll view).
  bool isPointerOverInteractive(Vec2 screenPoint);
  // The component a press there would go to (see PointerRouter), or null.
  Component* pressTargetAt(Vec2 screenPoint);

  // Where an element's centre is on screen, after layout and every scale above it.
  Vec2 screenCenterOf(const GameObject& element);
  // Whether a finger on the element's centre would miss it: it is inactive, clipped away, or
  // another element lies over it (or, for a control, the press there goes to another control).
  bool isCovered(const GameObject& element);
  // Active, a control that is interactable, and not covered: what an automated tap may press.
  bool isClickable(const GameObject& element);

  // --- keyboard focus ---
  InputField* focusedField() const { return focused_; }
  // Moves the focus; the field that loses it ends its edit (onEndEdit) unless endEdit is false.
  void setFocus(InputField* field, bool endEdit = true);

  // The back key when no field is being edited.
  Event<> backPressed;

  PointerRouter& router() { return router_; }

  // Runs every enabled layout group now.
  void layoutNow();
  std::vector<Canvas*> canvasesInDrawOrder() const;

  // --- used by the UI components ---
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addLayoutGroup(LayoutGroup& group);
  void removeLayoutGroup(LayoutGroup& group);
  const std::vector<LayoutGroup*>& layoutGroups() const { return groups_; }
  // A control going away: no press, drag or focus may point at it any more.
  void forget(Component& c);

  // --- ScreenOverlay ---
  void drawOverlay(render::DrawContext& dc) override;
  int overlayOrder() const override { return 0; }

  // --- WorldSystem ---
  void earlyUpdate(World& world) override;
  void lateFrame(World& world) override;
  void objectDestroyed(GameObject& object) override;
  void sceneUnloading(World& world) override;

 private:
  void ensureOverlay();
  void handleKeyboard(const Input& input);

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> groups_;
  PointerRouter router_;
  InputField* focused_ = nullptr;
  RenderSystem* overlayHost_ = nullptr;
};

}  // namespace zv::ui
