// The game-over test on plain data: does any tray piece fit anywhere on the board in any of its
// four rotations? The shape's index origin (0, 0) is put on every cell, whether or not the shape
// has a unit there, and each unit's index is turned a quarter at a time about it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "games/blockpuzzle/shapes.h"

namespace zv::games::blockpuzzle {

// The units of one tray piece by their indices in the shape's frame (never rotated).
struct PieceCells {
  std::array<UnitIndex, 5> cells{};
  int count = 0;
};

// occupied[row * columns + column] != 0 where a unit stands.
struct BoardOccupancy {
  int rows = 0;
  int columns = 0;
  std::vector<std::uint8_t> occupied;
  bool isFree(int row, int column) const { return occupied[std::size_t(row * columns + column)] == 0; }
};

// The offset of a unit at `index` in rotation k (0..3).
UnitIndex rotatedIndex(UnitIndex index, int k);

// True when no piece fits anywhere; a piece without units counts as fitting.
bool noPieceFits(const BoardOccupancy& board, std::span<const PieceCells> pieces);

}  // namespace zv::games::blockpuzzle
