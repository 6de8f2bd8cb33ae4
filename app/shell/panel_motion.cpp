/*
 * Shows, hides and pulses the hub's panels. Activation takes effect at once and the motion only
 * follows it, so a panel without a CanvasGroup still appears, just without a fade.
 */
#include "app/shell/panel_motion.h"

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void showPanel(GameObject* panel) {
  if (!panel) return;
  // Read before activating: a panel that is already up must not fade in again.
  const bool wasShown = panel->activeSelf();
  panel->setActive(true);
  if (wasShown) return;
  auto* group = panel->getComponent<ui::CanvasGroup>();
  if (!group) return;
  Transform* card = panel->transform().find("card");
  motion::panelIn(*panel, [group, card](float opacity, float offsetY) {
    group->alpha = opacity;
    if (card) card->setLocalPosition({0, offsetY, 0});
  });
}

void hidePanel(GameObject* panel) {
  if (panel) panel->setActive(false);
}

void setShown(GameObject* panel, bool shown) {
  if (shown) showPanel(panel);
  else hidePanel(panel);
}

// A panel that is on itself but sits under a hidden parent counts as not shown.
bool isShown(const GameObject* panel) { return panel && panel->activeInHierarchy(); }

void replayAttention(GameObject* object) {
  if (!object) return;
  // Leaves the object active even if it was hidden before.
  object->setActive(false);
  object->setActive(true);
  tween::pulse(object->transform(), motion::kCounterPulse, motion::kCounterSeconds);
}

}  // namespace zv::app
