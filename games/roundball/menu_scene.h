// Builds the menu scene "RoundBall_menu": the home control, the title over the turning emblem,
// the best and the last score, Play and the sound switch.
#pragma once

namespace zv {
class World;
}

namespace zv::games::roundball {

void buildMenuScene(World& world);

}  // namespace zv::games::roundball
