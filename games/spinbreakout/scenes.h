// Dedu Rorizava's scene "SpinBreakout" and the operations its controls are bound to.
#pragma once

namespace zv {
class World;
}

namespace zv::games::spinbreakout {

void registerScenes(zv::World& world);
// The scene's content, as registerScenes registers it (tests build it straight into a world).
void buildScene(zv::World& world);
// Every operation of the game's components in the operation registry; calling it again does
// nothing.
void registerOperations();

}  // namespace zv::games::spinbreakout
