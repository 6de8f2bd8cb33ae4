// The board kept in the preferences store while a game runs, so that a game left unfinished comes
// back as it was: "ItemList.Count" tiles, each under "Item.NNN.Score" (the points the tile is
// worth, which name its row of the value table), "Item.NNN.PosX" (row) and "Item.NNN.PosY"
// (column). The running score is kept beside it under "CurrentScore".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/mergechain/value_grid.h"
#include "games/mergechain/value_table.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

inline constexpr std::string_view kItemCountKey = "ItemList.Count";

// "Item.007.Score" for (7, "Score").
std::string itemKey(int index, std::string_view field);

struct SavedTile {
  int score = 0;
  ItemPoint point;
};

void saveBoard(PrefsSpace prefs, const std::vector<SavedTile>& tiles);

// The saved board as values, when it fills a rows x columns board exactly (every cell once) and
// every score names a row of the table; nothing otherwise (no save, or one from another board).
std::optional<ValueGrid> loadSavedBoard(PrefsSpace prefs, int rows, int columns, const std::vector<ItemData>& table);

}  // namespace zv::games::mergechain
