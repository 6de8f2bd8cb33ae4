// Builds "MainGame": the camera with its follower, gravity zone and block spawner, the hexagon
// and the first blocks, the tapping, and the screens (play HUD, pause, game over, share).
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::hexa {

void buildEndlessScene(World& world);

}  // namespace zv::games::hexa
