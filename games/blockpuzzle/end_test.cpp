#include "games/blockpuzzle/end_test.h"

namespace zv::games::blockpuzzle {

UnitIndex rotatedIndex(UnitIndex index, int k) {
  const int x = index.row, y = index.column;
  switch (k & 3) {
    case 0: return {x, y};
    case 1: return {-y, x};
    case 2: return {-x, -y};
    default: return {y, -x};
  }
}

bool noPieceFits(const BoardOccupancy& board, std::span<const PieceCells> pieces) {
  for (int row = 0; row < board.rows; ++row)
    for (int column = 0; column < board.columns; ++column)
      for (const PieceCells& piece : pieces)
        for (int k = 0; k < 4; ++k) {
          // A fit needs every unit on a free cell of the board: the first unit off the board or
          // on an occupied cell settles this rotation.
          int free = 0;
          for (int u = 0; u < piece.count; ++u) {
            const UnitIndex d = rotatedIndex(piece.cells[std::size_t(u)], k);
            const int r = row + d.row, c = column + d.column;
            if (r < 0 || c < 0 || r > board.rows - 1 || c > board.columns - 1 || !board.isFree(r, c)) break;
            ++free;
          }
          if (free == piece.count) return false;
        }
  return true;
}

}  // namespace zv::games::blockpuzzle
