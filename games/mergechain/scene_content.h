// This game's scene data: the board's shape and tuning, and the power-up balance a new player
// starts with. The value table is the text resource "mergechain_values".
#pragma once

#include "games/mergechain/grid_settings.h"

namespace zv::games::mergechain {

inline constexpr const char* kSceneName = "mergechain";
inline constexpr int kInitialPowerUps = 6;

// A portrait board of 5 columns and 7 rows dealt from the three lowest values (2, 4, 8), chains
// of at least three tiles, tiles that drop in with a bounce, and a hint after four idle seconds.
GridSettings sceneGridSettings();

}  // namespace zv::games::mergechain
