// Pieces both of the game's screens are built from: the kit services every scene carries, the
// round icon buttons, and binding a button to an action.
#pragma once

#include <functional>

#include "games/kit/icon_graphic.h"
#include "platform/ui/ui.h"

namespace zv::games::shootyclocks {

// The kit's base copy: sound (with its audio source), score, coins and the utilities.
void buildKitServices(World& world);
ui::Button* roundIcon(GameObject& parent, const char* name, const ui::Place& place, tovik::Icon icon);
void connect(ui::Button* button, std::function<void()> action);

}  // namespace zv::games::shootyclocks
