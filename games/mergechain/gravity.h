// How tiles fall into the gaps a merge leaves: every tile drops by the number of empty cells
// below it in its column. Moves are listed bottom row first and, within a row, right to left, so
// each target is already free when its tile arrives.
#pragma once

#include <vector>

#include "games/mergechain/item_point.h"

namespace zv::games::mergechain {

struct TileMove {
  ItemPoint from;
  ItemPoint to;
};

// `cells` is row-major (rows x columns).
std::vector<TileMove> planGravity(const std::vector<StatusCell>& cells, int rows, int columns);

// Cells still empty in a column after the fall: they are its top rows.
int emptyCellsInColumn(const std::vector<StatusCell>& cells, int rows, int columns, int column);

}  // namespace zv::games::mergechain
