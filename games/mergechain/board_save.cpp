/*
 * Stores a board as numbered preference entries and rebuilds it as a grid of value-table rows.
 * Loading is all or nothing: the first entry that does not fit rejects the whole save.
 */
#include "games/mergechain/board_save.h"

#include <cstdio>

namespace zv::games::mergechain {

std::string itemKey(int index, std::string_view field) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", index);
  std::string key = "Item.";
  key += number;
  key += '.';
  key += field;
  return key;
}

void saveBoard(PrefsSpace prefs, const std::vector<SavedTile>& tiles) {
  const int count = int(tiles.size());
  for (int i = 0; i < count; ++i) {
    prefs.setInt(itemKey(i, "Score"), tiles[std::size_t(i)].score);
    prefs.setInt(itemKey(i, "PosX"), tiles[std::size_t(i)].point.x);
    prefs.setInt(itemKey(i, "PosY"), tiles[std::size_t(i)].point.y);
  }
  // Written after the tiles, so a first save has no count until its entries are in place. Entries
  // left from a larger board lie beyond the count and are not read.
  prefs.setInt(kItemCountKey, count);
}

std::optional<ValueGrid> loadSavedBoard(PrefsSpace prefs, int rows, int columns, const std::vector<ItemData>& table) {
  if (!prefs.hasKey(kItemCountKey)) return std::nullopt;
  const int count = prefs.getInt(kItemCountKey);
  // A count equal to the cell count, together with the refusal of repeated cells below, means that
  // every cell is filled: 35 tiles for 5 x 7.
  if (count != rows * columns) return std::nullopt;
  ValueGrid grid(rows, columns);
  for (int i = 0; i < count; ++i) {
    // A missing coordinate reads as -1, which is outside the grid and so rejects the save.
    const ItemPoint p{prefs.getInt(itemKey(i, "PosX"), -1), prefs.getInt(itemKey(i, "PosY"), -1)};
    if (!grid.inside(p) || grid.at(p) != kNoTile || !prefs.hasKey(itemKey(i, "Score"))) return std::nullopt;
    const int score = prefs.getInt(itemKey(i, "Score"));
    int id = kNoTile;
    // Turns the score back into a row index; if two rows had the same score, the first would win.
    for (std::size_t row = 0; row < table.size(); ++row)
      if (table[row].score == score) {
        id = int(row);
        break;
      }
    if (id == kNoTile) return std::nullopt;
    grid.set(p, id);
  }
  return grid;
}

}  // namespace zv::games::mergechain
