// Holds the value table for the board and the tiles: the row for each tile value, the colour of
// the tile texts and of the tile outlines. One instance: the first wins.
#pragma once

#include <string>
#include <vector>

#include "games/mergechain/item_point.h"
#include "games/mergechain/value_table.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

class ItemDataManager : public Singleton<ItemDataManager> {
 public:
  std::vector<ItemData> ItemDataList;
  Color displayContentColor = Color::white();
  Color outLineColor = Color::white();

  void setTable(const ValueTable& table);

  int tableSize() const { return int(ItemDataList.size()); }
  // The row of a value, clamped into the table.
  const ItemData& row(int id) const;
  // What a tile of that value shows in the display mode: its number (shortened past four digits)
  // or its character.
  std::string displayText(int id, DisplayContent way) const;
};

}  // namespace zv::games::mergechain
