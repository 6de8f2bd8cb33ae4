// The block puzzle's scene "match3030" and the operations its controls are bound to.
#pragma once

#include "games/blockpuzzle/board_settings.h"

namespace zv {
class World;
}

namespace zv::games::blockpuzzle {

void registerScenes(zv::World& world);
// The scene's content, as registerScenes registers it (tests build it straight into a world).
void buildScene(zv::World& world);
// The same with other board settings; those the board cannot run with are refused (logged) and
// the defaults used.
void buildScene(zv::World& world, BoardSettings settings);
// Every operation of the game's components in the operation registry; calling it again does
// nothing.
void registerOperations();

}  // namespace zv::games::blockpuzzle
