// The world side of the scene: the camera with its follow and blur, the placeholder player, the
// board's centre marker and backdrop, the touch surface, the cell, piece and unit templates, and
// the tray with its slots.
#pragma once

#include "games/blockpuzzle/board_settings.h"

namespace zv {
class World;
}

namespace zv::games::blockpuzzle {

class GameManager5;

// Fills the game manager's scene references; the tray object is made inactive (the board comes
// with play).
void buildBoardObjects(World& world, GameManager5& game);

}  // namespace zv::games::blockpuzzle
