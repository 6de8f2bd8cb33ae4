/*
 * Takes everything under the pointer, not just the topmost element, so a button counts even with
 * another element over it; without a UI system nothing counts.
 */
#include "games/720/pointer_filter.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::run720 {

bool pointerIsOnButton(World& world) {
  auto* ui = world.system<ui::UiSystem>();
  if (!ui) return false;
  for (const ui::UiHit& hit : ui->raycastAll(world.input().pointerPosition()))
    if (hit.object && hit.object->getComponentInParent<ui::Button>()) return true;
  return false;
}

}  // namespace zv::games::run720
