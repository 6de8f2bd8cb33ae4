// The block puzzle's rules on plain data: the shape table, the size classes of new pieces, the
// colours in play at a score, the colour rule of a new piece, the game-over test and the
// settings the board refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/blockpuzzle/board_settings.h"
#include "games/blockpuzzle/end_test.h"
#include "games/blockpuzzle/shapes.h"
#include "platform/engine/internal/random.h"

namespace zv::games::blockpuzzle {
namespace {

// The cells of a shape moved to touch the top and left edges, in a fixed order.
std::vector<UnitIndex> normalised(std::vector<UnitIndex> cells) {
  int r0 = 99, c0 = 99;
  for (auto u : cells) r0 = std::min(r0, u.row), c0 = std::min(c0, u.column);
  for (auto& u : cells) u = {u.row - r0, u.column - c0};
  std::sort(cells.begin(), cells.end(), [](UnitIndex a, UnitIndex b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  return cells;
}
std::vector<UnitIndex> turned(const std::vector<UnitIndex>& cells) {
  std::vector<UnitIndex> out;
  for (auto u : cells) out.push_back({u.column, -u.row});
  return normalised(out);
}
bool connected(const std::vector<UnitIndex>& cells) {
  std::vector<UnitIndex> reached{cells.front()};
  for (std::size_t i = 0; i < reached.size(); ++i)
    for (auto u : cells)
      if (std::abs(u.row - reached[i].row) + std::abs(u.column - reached[i].column) == 1 &&
          std::find(reached.begin(), reached.end(), u) == reached.end())
        reached.push_back(u);
  return reached.size() == cells.size();
}

TEST(ShapeTable, EighteenOneSidedPentominoesThenTheSmallPieces) {
  const auto& table = pentominoIndexList();
  const int sizes[] = {1, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4};
  for (int i = 0; i < kShapeCount; ++i) {
    const auto cells = cellsOf(table[std::size_t(i)]);
    EXPECT_EQ(int(cells.size()), i < 18 ? 5 : sizes[i - 18]) << "shape " << i;
    EXPECT_TRUE(connected(cells)) << "shape " << i;
  }
  // No two pentominoes are rotations of each other (mirror images are separate shapes).
  std::set<std::vector<std::pair<int, int>>> seen;
  for (int i = 0; i < 18; ++i) {
    auto cells = normalised(cellsOf(table[std::size_t(i)]));
    std::vector<std::pair<int, int>> canonical;
    for (int k = 0; k < 4; ++k, cells = turned(cells)) {
      std::vector<std::pair<int, int>> key;
      for (auto u : cells) key.push_back({u.row, u.column});
      if (canonical.empty() || key < canonical) canonical = key;
    }
    EXPECT_TRUE(seen.insert(canonical).second) << "shape " << i << " repeats another up to rotation";
  }
  EXPECT_EQ(cellOfCode(12), (UnitIndex{2, 1}));
  EXPECT_EQ(cellOfCode(5), (UnitIndex{0, 4}));
}

TEST(RandomPolyomino, EachSizeClassEquallyLikelyAndOnlyShapesOfIt) {
  Random::seed(3);
  std::array<int, 6> bySize{};
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) ++bySize[cellsOf(randomPolyomino(5)).size()];
  for (int size = 1; size <= 5; ++size) EXPECT_NEAR(bySize[std::size_t(size)], draws / 5, draws / 20) << "size " << size;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(randomPolyomino(1), pentominoIndexList()[18]) << "one class: single cells only";
  // A class without shapes gives a piece without units (why the settings refuse such a count).
  bool empty = false;
  for (int i = 0; i < 200 && !empty; ++i) empty = cellsOf(randomPolyomino(7)).empty();
  EXPECT_TRUE(empty);
}

TEST(ColourBound, FourColoursWithTheOptionOffOneMoreEveryTwentyPointsWithItOn) {
  ColorRule off;
  EXPECT_EQ(colourBound(off, 0), 5);
  EXPECT_EQ(colourBound(off, 500), 5) << "colours 1..4: Blue is never drawn";
  ColorRule on;
  on.increaseNumberOfColorBaseOnPlayerScore = true;
  const std::pair<int, int> table[] = {{0, 3}, {19, 3}, {20, 4}, {39, 4}, {40, 5}, {59, 5}, {60, 6}, {10000, 6}};
  for (auto [score, bound] : table) EXPECT_EQ(colourBound(on, score), bound) << "score " << score;
}

TEST(ColourRule, ANewUnitNeverCompletesAGroupOfTheClearingSize) {
  // Two sky units in a row; the third beside them would make three.
  const std::vector<PieceUnit> created{{{0, 0}, 2}, {{0, 1}, 2}};
  EXPECT_EQ(sameColourNeighbours(created, {0, 2}, 2), 2);
  EXPECT_EQ(settleColour(created, {0, 2}, 2, 5, 3), 3) << "moved on to the next colour";
  EXPECT_EQ(settleColour(created, {0, 2}, 4, 5, 3), 4) << "a colour that makes no group stays";
  EXPECT_EQ(settleColour(created, {0, 2}, 4, 5, 3), 4);
  // Only diagonal: not connected.
  EXPECT_EQ(sameColourNeighbours({{{0, 0}, 1}}, {1, 1}, 1), 0);
  // Through a chain: the far unit counts too.
  EXPECT_EQ(sameColourNeighbours({{{0, 0}, 1}, {{1, 0}, 1}, {{2, 0}, 3}}, {0, 1}, 1), 2);
}

TEST(ColourRule, AfterAHundredAndOneRejectionsTheUnitKeepsItsLastColour) {
  // Both colours in play (bound 3: colours 1 and 2) already have a pair touching the new unit.
  const std::vector<PieceUnit> created{{{0, 1}, 1}, {{0, 0}, 1}, {{1, 0}, 2}, {{2, 0}, 2}};
  // Tests alternate 1, 2, 1, ...; the 101st is the colour it started with, and it stays.
  EXPECT_EQ(settleColour(created, {1, 1}, 1, 3, 3), 1);
  EXPECT_EQ(settleColour(created, {1, 1}, 2, 3, 3), 2);
}

BoardOccupancy board(const std::vector<std::string>& rows) {
  BoardOccupancy b;
  b.rows = int(rows.size());
  b.columns = int(rows[0].size());
  for (const auto& row : rows)
    for (char ch : row) b.occupied.push_back(ch == '#' ? 1 : 0);
  return b;
}
PieceCells pieceOf(int shape) {
  PieceCells p;
  for (auto u : cellsOf(pentominoIndexList()[std::size_t(shape)])) p.cells[std::size_t(p.count++)] = u;
  return p;
}

TEST(EndTest, EveryCellTrayPieceAndRotation) {
  const std::vector<std::string> full(4, "####");
  const std::vector<PieceCells> domino{pieceOf(19)};
  EXPECT_TRUE(noPieceFits(board(full), domino));
  EXPECT_FALSE(noPieceFits(board({"....", "....", "....", "...."}), domino));
  // The only room is a vertical pair: the horizontal domino fits turned a quarter.
  EXPECT_FALSE(noPieceFits(board({"####", "##.#", "##.#", "####"}), domino));
  // A diagonal pair is no room for it.
  EXPECT_TRUE(noPieceFits(board({"####", "#.##", "##.#", "####"}), domino));
  // Any piece of the tray that fits is enough.
  const std::vector<PieceCells> tray{pieceOf(0), pieceOf(23), pieceOf(18)};
  EXPECT_FALSE(noPieceFits(board({"####", "####", "###.", "####"}), tray));
  // A piece without units counts as fitting even on a full board.
  EXPECT_FALSE(noPieceFits(board(full), std::vector<PieceCells>{PieceCells{}}));
}

TEST(EndTest, TheShapeOriginGoesOnEveryCellEvenWhereTheShapeHasNoUnit) {
  // Shape 28 (.#. / ###) has no unit at its origin: its cells are (0,1) (1,0) (1,1) (1,2).
  const std::vector<PieceCells> tee{pieceOf(28)};
  // Its only room: origin on the occupied (0,0), units on (0,1) (1,0) (1,1) (1,2).
  EXPECT_FALSE(noPieceFits(board({"#.##", "...#", "####", "####"}), tee));
  // Turned a half about the origin the units go up and left of it: (0,0) with the origin at (1,2).
  EXPECT_EQ(rotatedIndex({1, 2}, 2), (UnitIndex{-1, -2}));
  EXPECT_EQ(rotatedIndex({1, 2}, 1), (UnitIndex{-2, 1}));
  EXPECT_EQ(rotatedIndex({1, 2}, 3), (UnitIndex{2, -1}));
}

TEST(BoardSettingsLimits, RefusedSettingsGoBackToTheirDefaultsWithAReason) {
  const std::vector<Color> palette(5, Color::white());
  BoardSettings s;
  s.numberOfRows = 10;
  s.numberOfColumns = 8;
  s.numberOfpolyominoType = 6;
  s.colorList = std::vector<Color>(4, Color::black());
  const auto reasons = s.applyLimits(palette);
  EXPECT_EQ(reasons.size(), 3u);
  EXPECT_EQ(s.numberOfRows, 10);
  EXPECT_EQ(s.numberOfColumns, 10);
  EXPECT_EQ(s.numberOfpolyominoType, 5);
  EXPECT_EQ(s.colorList, palette);
  for (const auto& why : reasons) EXPECT_EQ(why.rfind("match3030: ", 0), 0u) << why;

  BoardSettings fine;
  fine.colorList = palette;
  fine.numberOfpolyominoType = 1;
  EXPECT_TRUE(fine.applyLimits(palette).empty());
  EXPECT_EQ(fine.numberOfpolyominoType, 1);
}

}  // namespace
}  // namespace zv::games::blockpuzzle
