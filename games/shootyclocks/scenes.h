// Dedeve Zariza's scenes: the menu "FirstScene" (the scene the hub launches), the play scene
// "GameScene" and the level editor, with the operations their controls are bound to.
#pragma once

namespace zv {
class World;
}

namespace zv::games::shootyclocks {

void registerScenes(zv::World& world);
// Every operation of the game's components in the operation registry; calling it again does
// nothing.
void registerOperations();

}  // namespace zv::games::shootyclocks
