// The scenes of Zuro: "MainMenu" (where the hub opens it), "MainGame" (the endless run), the level
// list, the five levels and the splash.
#pragma once

#include "games/hexa/scene_names.h"

namespace zv {
class World;
}

namespace zv::games::hexa {

// Registers the scenes and the operations their controls are bound to.
void registerScenes(World& world);

}  // namespace zv::games::hexa
