// The stand-in of a game that is not built yet: a clearly labelled "coming soon" screen with the
// game's card and the round home control, so that launching, presence, the reset flags, the
// return and the score upload all work end to end before the game exists.
#pragma once

#include "catalog/games.h"

namespace zv {
class World;
}

namespace zv::app {

void buildComingSoonScene(World& world, const catalog::GameInfo& game);

}  // namespace zv::app
