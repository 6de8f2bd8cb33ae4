// The block puzzle's scene data: the board's tuning as the scene sets it, the unit skins with
// their names, prices and free flags, the tray's slots, and where the camera looks from.
#pragma once

#include <vector>

#include "games/blockpuzzle/board_settings.h"
#include "games/blockpuzzle/unit_look.h"

namespace zv::games::blockpuzzle {

inline constexpr const char* kSceneName = "match3030";

// The board of the defaults in the game's colours: dark cells, a light shadow.
BoardSettings sceneBoardSettings();

// Six skins; the first is free.
const std::vector<UnitSkin>& unitSkins();

// Three slots under the board, centred on these x positions.
inline constexpr float kTrayY = -16.2f;
inline constexpr float kSlotX[] = {-7.6f, 0.0f, 7.6f};

// The orthographic camera: 42 world units from top to bottom of the portrait screen; the 10 x 10
// board (20 units across) fills the width inside the margins, the header above and the tray and
// the banner strip below.
inline constexpr float kCameraSize = 21;
inline constexpr float kCameraY = -3;
// The surface the pointer ray meets: the board and the tray, not the header above them.
inline constexpr float kTouchTop = 11.5f;
inline constexpr float kTouchBottom = -21.5f;
inline constexpr float kTouchHalfWidth = 13;

// The drawn size of a unit and a cell (the cells are 2 apart).
inline constexpr float kUnitSize = 1.8f;

}  // namespace zv::games::blockpuzzle
