// Every mini-game's scenes, registered with the world in one call, checked against the game table
// (catalog/games.h): each row's scene must have been registered by its game.
#pragma once

#include <string_view>
#include <vector>

namespace zv {
class World;
}

namespace zv::games {

// Registers the scenes of every game folder in the build, then returns the keys of the table's
// games whose scene no folder registered (each also logged as a warning): the hub would offer
// them, and launching one would find no scene.
std::vector<std::string_view> registerAllGameScenes(World& world);

}  // namespace zv::games
