// Where a tile sits on the board and what a board cell holds. Rows count down from the top
// (x = 0 is the top row), columns from the left (y = 0 is the left column).
#pragma once

#include <cstdlib>

#include "platform/engine/engine.h"

namespace zv::games::mergechain {

struct ItemPoint {
  int x = 0;  // row, 0 at the top
  int y = 0;  // column, 0 at the left
  constexpr bool operator==(const ItemPoint&) const = default;
};

// 4-adjacent: the same row with columns one apart, or the same column with rows one apart.
constexpr bool areNeighbours(ItemPoint a, ItemPoint b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return (dx == 0 && dy == 1) || (dx == 1 && dy == 0);
}

enum class StatusCell { Empty = 0, NonEmpty = 1 };

struct Cell {
  StatusCell cellType = StatusCell::NonEmpty;
  Vec3 positionInParent{};  // local position inside the board root
};

enum class DisplayContent { Numbers = 0, Characters = 1 };

}  // namespace zv::games::mergechain
