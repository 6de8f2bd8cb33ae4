/*
 * Copies the loaded value table in and answers lookups by tile value, text included, through the
 * clamped row().
 */
#include "games/mergechain/item_data_manager.h"

#include <algorithm>

namespace zv::games::mergechain {

void ItemDataManager::setTable(const ValueTable& table) {
  ItemDataList = table.rows;
  displayContentColor = table.displayContentColor;
  outLineColor = table.outLineColor;
}

const ItemData& ItemDataManager::row(int id) const {
  static const ItemData kNone{};
  // Must precede the clamp, whose upper bound would be -1. With 11 rows, id 15 reads row 10.
  if (ItemDataList.empty()) return kNone;
  return ItemDataList[std::size_t(std::clamp(id, 0, tableSize() - 1))];
}

std::string ItemDataManager::displayText(int id, DisplayContent way) const {
  const ItemData& data = row(id);
  return way == DisplayContent::Characters ? data.character : tileNumberText(data.number);
}

}  // namespace zv::games::mergechain
