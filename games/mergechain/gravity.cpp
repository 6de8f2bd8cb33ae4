/*
 * Does the arithmetic of falling on a plain StatusCell grid and leaves the tiles alone:
 * applyGravity carries out the planned moves, and refill uses the column count.
 */
#include "games/mergechain/gravity.h"

namespace zv::games::mergechain {

std::vector<TileMove> planGravity(const std::vector<StatusCell>& cells, int rows, int columns) {
  auto at = [&](int r, int c) { return cells[std::size_t(r * columns + c)]; };
  std::vector<int> fall(cells.size(), 0);
  for (int c = 0; c < columns; ++c) {
    // Counts the gaps while climbing the column, so a tile's drop is known when it is reached:
    // with rows 1 and 3 of four empty, row 2 falls 1 and row 0 falls 2.
    int emptyBelow = 0;
    for (int r = rows - 1; r >= 0; --r) {
      if (at(r, c) == StatusCell::Empty) ++emptyBelow;
      else fall[std::size_t(r * columns + c)] = emptyBelow;
    }
  }
  std::vector<TileMove> moves;
  for (int r = rows - 1; r >= 0; --r)
    for (int c = columns - 1; c >= 0; --c)
      if (int f = fall[std::size_t(r * columns + c)]; f > 0) moves.push_back({{r, c}, {r + f, c}});
  return moves;
}

int emptyCellsInColumn(const std::vector<StatusCell>& cells, int rows, int columns, int column) {
  int empty = 0;
  for (int r = 0; r < rows; ++r)
    if (cells[std::size_t(r * columns + column)] == StatusCell::Empty) ++empty;
  return empty;
}

}  // namespace zv::games::mergechain
