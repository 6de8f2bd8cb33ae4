// Whether any chain of `minCellMustCombine` tiles can still be drawn. Equal neighbours are scanned
// in four passes (rows left to right, columns downwards, then both again from the bottom right)
// and a chain is grown from the first pair that allows one, stepping from the pair's second tile
// to its first equal neighbour (right, left, up, down) that is not the tile it came from. The path
// found is what the hint shows, so the scan order decides which chain the player is offered.
//
// The growth takes the first neighbour that qualifies and never backs out of a dead end: it finds
// every chain of 2 and 3, longer ones only when the first choices lead somewhere.
#pragma once

#include <vector>

#include "games/mergechain/value_grid.h"

namespace zv::games::mergechain {

// True when the board is dead. Otherwise `chain` holds the path found (pair first), else it is
// left empty.
bool isDeadBoard(const ValueGrid& grid, int minCellMustCombine, std::vector<ItemPoint>& chain);

}  // namespace zv::games::mergechain
