/*
 * Searches for a drawable chain by trying each pair of equal neighbours as its start and growing
 * from the second tile. The last two passes try the same pairs reversed, which matters because
 * growth goes one way only. Take equal tiles at (0,0), (0,1) and (1,0) alone, with three needed:
 * both forward pairs get stuck, but (0,1) to (0,0) goes on down to (1,0).
 */
#include "games/mergechain/dead_board.h"

namespace zv::games::mergechain {

namespace {

// Grows a chain from the equal pair (a, b); true when it reaches `need` tiles.
bool growsFrom(const ValueGrid& grid, ItemPoint a, ItemPoint b, int need, std::vector<ItemPoint>& chain) {
  chain.clear();
  chain.push_back(a);
  chain.push_back(b);
  if (int(chain.size()) >= need) return true;
  const int value = grid.at(b);
  ItemPoint previous = a;
  ItemPoint current = b;
  while (int(chain.size()) < need) {
    const ItemPoint around[4] = {{current.x, current.y + 1},
                                 {current.x, current.y - 1},
                                 {current.x - 1, current.y},
                                 {current.x + 1, current.y}};
    bool stepped = false;
    for (ItemPoint next : around) {
      // Only the tile just left is barred, so a path may return to an older one and count it
      // twice, as chainStepFor also allows. In a 2 x 2 block of equals, a chain of 5 ends on its
      // first tile.
      if (!grid.inside(next) || next == previous || grid.at(next) != value) continue;
      chain.push_back(next);
      previous = current;
      current = next;
      stepped = true;
      break;
    }
    if (!stepped) {
      chain.clear();
      return false;
    }
  }
  return true;
}

bool tryPair(const ValueGrid& grid, ItemPoint a, ItemPoint b, int need, std::vector<ItemPoint>& chain) {
  const int va = grid.at(a);
  // Without the kNoTile test, two empty cells would pass as an equal pair.
  if (va == kNoTile || va != grid.at(b)) return false;
  return growsFrom(grid, a, b, need, chain);
}

}  // namespace

bool isDeadBoard(const ValueGrid& grid, int need, std::vector<ItemPoint>& chain) {
  chain.clear();
  const int rows = grid.rows;
  const int cols = grid.columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c)
      if (tryPair(grid, {r, c}, {r, c + 1}, need, chain)) return false;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (tryPair(grid, {r, c}, {r + 1, c}, need, chain)) return false;
  for (int r = rows - 1; r >= 0; --r)
    for (int c = cols - 2; c >= 0; --c)
      if (tryPair(grid, {r, c + 1}, {r, c}, need, chain)) return false;
  for (int r = rows - 1; r >= 1; --r)
    for (int c = cols - 1; c >= 0; --c)
      if (tryPair(grid, {r, c}, {r - 1, c}, need, chain)) return false;
  chain.clear();
  return true;
}

}  // namespace zv::games::mergechain
