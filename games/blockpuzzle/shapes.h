// The pieces' shapes and how a new piece is drawn: the shape table (the eighteen one-sided
// pentominoes and the smaller pieces), the size class of a new piece, how many colours are in
// play at a score, and the colour rule that keeps a new piece from holding a group that would
// clear on its own.
#pragma once

#include <array>
#include <vector>

namespace zv::games::blockpuzzle {

// Colour values of units; 0 is no colour. The names are labels only: value v is shown in entry
// v - 1 of the game manager's colour list.
enum class pentominoColor : int { None = 0, Black = 1, White = 2, Red = 3, Green = 4, Blue = 5 };
inline constexpr int kNamedColors = 5;

// A shape is five codes: 0 is no cell, n is the cell at row (n - 1) / 5, column (n - 1) % 5 of a
// 5 x 5 frame, row 0 at the top. Units are created in code order.
using ShapeCodes = std::array<int, 5>;
inline constexpr int kShapeCount = 29;
inline constexpr int kMaxPolyominoTypes = 5;

struct UnitIndex {
  int row = 0;
  int column = 0;
  bool operator==(const UnitIndex&) const = default;
};

const std::array<ShapeCodes, kShapeCount>& pentominoIndexList();
UnitIndex cellOfCode(int code);
// The cells of a shape, in code order.
std::vector<UnitIndex> cellsOf(const ShapeCodes& shape);

// The shape of a new piece: a size class drawn uniformly from 0 .. numberOfpolyominoType - 1,
// then a shape of that class uniformly (a class above 4 gives five zero codes).
ShapeCodes randomPolyomino(int numberOfpolyominoType);

struct ColorRule {
  bool increaseNumberOfColorBaseOnPlayerScore = false;
  int numberOfStartColor = 2;
  int colorIncreasementStep = 20;
  int numberOfpolyominoUnitStandNextToEachOthers = 3;
};

// One past the highest colour a new unit may take at this score: 5 (colours 1..4) with the option
// off; with it on one colour more every colorIncreasementStep points, from numberOfStartColor.
int colourBound(const ColorRule& rule, int score);

// A unit already created in the piece being built.
struct PieceUnit {
  UnitIndex index;
  int colour = 0;
};

// How many units of `created` of colour `colour` connect orthogonally to a new unit at `at`.
int sameColourNeighbours(const std::vector<PieceUnit>& created, UnitIndex at, int colour);

// The colour of a new unit at `at`: `first` (drawn 1 .. bound - 1), moved on by one after each
// rejection (bound - 1 wraps to 1) for at most 101 tests; after 101 rejections the unit keeps the
// colour of the last test.
inline constexpr int kColourTests = 101;
int settleColour(const std::vector<PieceUnit>& created, UnitIndex at, int first, int bound, int groupToClear);

}  // namespace zv::games::blockpuzzle
