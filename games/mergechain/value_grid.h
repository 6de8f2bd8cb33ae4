// The board reduced to tile values: what the dead-board test and the save file look at.
#pragma once

#include <vector>

#include "games/mergechain/item_point.h"

namespace zv::games::mergechain {

inline constexpr int kNoTile = -1;

struct ValueGrid {
  int rows = 0;
  int columns = 0;
  std::vector<int> ids;  // row-major; kNoTile where a cell holds no tile

  ValueGrid() = default;
  ValueGrid(int rowCount, int columnCount)
      : rows(rowCount), columns(columnCount), ids(std::size_t(rowCount * columnCount), kNoTile) {}

  bool inside(ItemPoint p) const { return p.x >= 0 && p.x < rows && p.y >= 0 && p.y < columns; }
  int at(ItemPoint p) const { return inside(p) ? ids[std::size_t(p.x * columns + p.y)] : kNoTile; }
  void set(ItemPoint p, int id) {
    if (inside(p)) ids[std::size_t(p.x * columns + p.y)] = id;
  }
};

}  // namespace zv::games::mergechain
