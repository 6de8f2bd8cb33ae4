/*
 * Turns the shape table into pieces and picks their colours. A new piece takes a row of codes from
 * randomPolyomino, cellsOf turns the codes into cells, and settleColour tests each unit's colour
 * against the units already created. Apart from the random draw, the results depend only on the
 * arguments.
 */
#include "games/blockpuzzle/shapes.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

// The order of the rows is a contract with randomPolyomino: 0 to 17 have five cells, 18 one, 19
// two, 20 and 21 three, 22 to 28 four.
const std::array<ShapeCodes, kShapeCount>& pentominoIndexList() {
  static const std::array<ShapeCodes, kShapeCount> table{{
      {1, 6, 11, 16, 21}, {2, 3, 6, 7, 12},   {1, 2, 7, 8, 12},   {2, 7, 12, 16, 17}, {1, 6, 11, 16, 17},
      {1, 2, 6, 7, 12},   {1, 2, 6, 7, 11},   {2, 7, 11, 12, 16}, {1, 6, 11, 12, 17}, {1, 2, 3, 7, 12},
      {1, 3, 6, 7, 8},    {3, 8, 11, 12, 13}, {3, 7, 8, 11, 12},  {2, 6, 7, 8, 12},   {2, 6, 7, 12, 17},
      {1, 6, 7, 11, 16},  {2, 3, 7, 11, 12},  {1, 2, 7, 12, 13},  {1, 0, 0, 0, 0},    {1, 2, 0, 0, 0},
      {1, 2, 3, 0, 0},    {1, 6, 7, 0, 0},    {1, 6, 11, 16, 0},  {1, 2, 6, 7, 0},    {1, 2, 6, 11, 0},
      {2, 6, 7, 11, 0},   {1, 2, 7, 12, 0},   {1, 6, 7, 12, 0},   {2, 6, 7, 8, 0},
  }};
  return table;
}

// Code 8 gives row 1, column 2. Code 0 would give column -1, so cellsOf drops it first.
UnitIndex cellOfCode(int code) { return {(code - 1) / 5, (code - 1) % 5}; }

std::vector<UnitIndex> cellsOf(const ShapeCodes& shape) {
  std::vector<UnitIndex> cells;
  for (int code : shape)
    if (code != 0) cells.push_back(cellOfCode(code));
  return cells;
}

ShapeCodes randomPolyomino(int numberOfpolyominoType) {
  const auto& table = pentominoIndexList();
  // The upper end is exclusive; the max keeps the range from being empty.
  const int sizeClass = Random::range(0, std::max(numberOfpolyominoType, 1));
  switch (sizeClass) {
    case 0: return table[18];
    case 1: return table[19];
    case 2: return table[std::size_t(Random::range(20, 22))];
    case 3: return table[std::size_t(Random::range(22, 29))];
    case 4: return table[std::size_t(Random::range(0, 18))];
    default: return {0, 0, 0, 0, 0};
  }
}

int colourBound(const ColorRule& rule, int score) {
  if (!rule.increaseNumberOfColorBaseOnPlayerScore) return kNamedColors;
  const int step = std::max(rule.colorIncreasementStep, 1);
  // With start 2 and step 20, score 45 gives 2 + 2 + 1 = 5, so colours 1 to 4. The cap of 6 allows
  // all five.
  return std::clamp(rule.numberOfStartColor + score / step + 1, rule.numberOfStartColor + 1, kNamedColors + 1);
}

int sameColourNeighbours(const std::vector<PieceUnit>& created, UnitIndex at, int colour) {
  // A flood fill over the piece's units from the new unit's place; at most five units, so a
  // list of found ones is all the bookkeeping needed.
  std::array<bool, 5> found{};
  // Room for the start and five units, each pushed at most once.
  std::array<UnitIndex, 6> stack{};
  int top = 0, count = 0;
  stack[top++] = at;
  while (top > 0) {
    const UnitIndex from = stack[--top];
    for (std::size_t i = 0; i < created.size() && i < found.size(); ++i) {
      if (found[i] || created[i].colour != colour) continue;
      const int dr = created[i].index.row - from.row, dc = created[i].index.column - from.column;
      if (std::abs(dr) + std::abs(dc) != 1) continue;
      found[i] = true;
      ++count;
      if (top < int(stack.size())) stack[top++] = created[i].index;
    }
  }
  return count;
}

int settleColour(const std::vector<PieceUnit>& created, UnitIndex at, int first, int bound, int groupToClear) {
  const int highest = std::max(bound - 1, 1);
  int colour = first;
  for (int test = 1; test <= kColourTests; ++test) {
    // The count leaves out the new unit, hence the minus one: for groups of 3, one connected
    // neighbour passes and two are rejected.
    if (sameColourNeighbours(created, at, colour) < groupToClear - 1) return colour;
    if (test < kColourTests) colour = colour >= highest ? 1 : colour + 1;
  }
  return colour;
}

}  // namespace zv::games::blockpuzzle
