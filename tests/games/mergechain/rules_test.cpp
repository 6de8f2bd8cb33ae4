// The board's rules on plain values: the dead-board scan, the chain step, the fall, placement,
// the tuning constraints, the power-up buttons and the merge past the end of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/mergechain/chain_rules.h"
#include "games/mergechain/dead_board.h"
#include "games/mergechain/gravity.h"
#include "games/mergechain/grid_settings.h"
#include "games/mergechain/powerup_rules.h"

namespace zv::games::mergechain {
namespace {

// Rows of digits, one character per cell; '.' is a cell without a tile.
ValueGrid gridOf(const std::vector<std::string>& rows) {
  ValueGrid g(int(rows.size()), int(rows[0].size()));
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) g.set({r, c}, rows[std::size_t(r)][std::size_t(c)] == '.' ? kNoTile : rows[std::size_t(r)][std::size_t(c)] - '0');
  return g;
}

struct DeadCase {
  const char* name;
  std::vector<std::string> rows;
  int min;
  bool dead;
  std::vector<ItemPoint> chain;  // what the hint would show
};

class DeadBoardTest : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadBoardTest, FindsTheFirstChainOrNone) {
  const DeadCase& c = GetParam();
  std::vector<ItemPoint> chain{{9, 9}};
  EXPECT_EQ(isDeadBoard(gridOf(c.rows), c.min, chain), c.dead);
  EXPECT_EQ(chain, c.chain);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DeadBoardTest,
    ::testing::Values(
        DeadCase{"PairIsAMoveAtTwo", {"0101", "1220", "0101"}, 2, false, {{1, 1}, {1, 2}}},
        DeadCase{"PairAloneIsNoMoveAtThree", {"0101", "1220", "0101"}, 3, true, {}},
        // Pass 1 meets (0,0)-(0,1) first, but (0,1) leads nowhere; the pair (1,1)-(1,2) grows
        // from (1,2) to its lower neighbour.
        DeadCase{"GrowsRightLeftUpDown", {"3301", "1221", "0121"}, 3, false, {{1, 1}, {1, 2}, {2, 2}}},
        // Only a vertical pair grows: (0,3)-(1,3) on to (2,3), found in pass 2.
        DeadCase{"ColumnsAfterRows", {"0102", "1012", "0102"}, 3, false, {{0, 3}, {1, 3}, {2, 3}}},
        // The pair (1,0)-(1,1) cannot grow from (1,1); the scan from the bottom right takes the
        // pair the other way round and grows from (1,0) downwards.
        DeadCase{"ReversedPairsFromTheBottom", {"0101", "2210", "2101"}, 3, false, {{1, 1}, {1, 0}, {2, 0}}},
        // Five members from four tiles: the path may come back to a tile further back.
        DeadCase{"LoopCountsATileAgain", {"010", "122", "122", "010"}, 5, false, {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}},
        DeadCase{"GapsAreNoTiles", {"0.0", "1.1"}, 2, true, {}},
        DeadCase{"NoEqualNeighbours", {"0101", "1010"}, 2, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainStep, FollowsTheRulesOfTheDrag) {
  const ChainLink a{{2, 2}, 1}, b{{2, 3}, 1};
  struct Case {
    const ChainLink* previous;
    ChainLink last;
    ChainLink hovered;
    bool swap;
    ChainStep expected;
  };
  const Case cases[] = {
      {nullptr, a, a, false, ChainStep::Stay},
      {&a, b, a, false, ChainStep::Backtrack},
      {&a, b, {{3, 3}, 1}, false, ChainStep::Extend},           // an equal neighbour below
      {&a, b, {{3, 3}, 2}, false, ChainStep::FollowPointer},    // another value
      {&a, b, {{3, 3}, 2}, true, ChainStep::Extend},            // any value while swapping
      {&a, b, {{3, 4}, 1}, false, ChainStep::FollowPointer},    // diagonal
      {&a, b, {{2, 5}, 1}, false, ChainStep::FollowPointer},    // two columns away
      {nullptr, a, {{1, 2}, 1}, false, ChainStep::Extend},
  };
  for (const Case& c : cases) EXPECT_EQ(chainStepFor(c.previous, c.last, c.hovered, c.swap), c.expected);
  // A loop: back onto a tile further down the chain is a new member, not a backtrack.
  const ChainLink c2{{3, 3}, 1}, d{{3, 2}, 1};
  EXPECT_EQ(chainStepFor(&c2, d, a, false), ChainStep::Extend);
}

TEST(ChainRules, ResolvesByLengthAndStopsAtTheTop) {
  EXPECT_TRUE(chainResolves(3, 3, true));
  EXPECT_FALSE(chainResolves(2, 3, true));
  EXPECT_TRUE(chainResolves(1, 3, false)) << "the destroy power-up skips the length check";
  EXPECT_EQ(mergeResultId(4, 30), 5);
  EXPECT_EQ(mergeResultId(28, 30), 29);
  EXPECT_EQ(mergeResultId(29, 30), 29) << "the highest value merges into itself";
}

TEST(Gravity, TilesDropBottomRowFirstAndLeaveTheGapsOnTop) {
  // Column 0 loses rows 1 and 3, column 1 row 2; column 2 is full.
  const ValueGrid g = gridOf({"000", ".00", "0.0", ".00"});
  std::vector<StatusCell> cells(g.ids.size());
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = g.ids[i] == kNoTile ? StatusCell::Empty : StatusCell::NonEmpty;
  const std::vector<TileMove> moves = planGravity(cells, 4, 3);
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0].from, (ItemPoint{2, 0}));
  EXPECT_EQ(moves[0].to, (ItemPoint{3, 0}));
  EXPECT_EQ(moves[1].from, (ItemPoint{1, 1}));
  EXPECT_EQ(moves[1].to, (ItemPoint{2, 1}));
  EXPECT_EQ(moves[2].from, (ItemPoint{0, 1}));
  EXPECT_EQ(moves[2].to, (ItemPoint{1, 1}));
  EXPECT_EQ(moves[3].from, (ItemPoint{0, 0}));
  EXPECT_EQ(moves[3].to, (ItemPoint{2, 0}));
  EXPECT_EQ(emptyCellsInColumn(cells, 4, 3, 0), 2);
  EXPECT_EQ(emptyCellsInColumn(cells, 4, 3, 2), 0);
}

TEST(Placement, FollowsTheBoardFormulasAsWritten) {
  GridSettings s;
  s.rowCount = 7;
  s.columnCount = 5;
  // x = 0.9 j - 0.1 (7 - 1 - j), y = -0.9 i + 0.1 (5 - i + 1), z = 1
  const Vec3 first = tileLocalPosition(s, 0, 0);
  EXPECT_FLOAT_EQ(first.x, -0.6f);
  EXPECT_FLOAT_EQ(first.y, 0.6f);
  EXPECT_FLOAT_EQ(first.z, 1);
  const Vec3 last = tileLocalPosition(s, 6, 4);
  EXPECT_NEAR(last.x, 3.4f, 1e-5);
  EXPECT_NEAR(last.y, -5.4f, 1e-5);
  // Neighbours sit posIndex + spaceBetweenItems apart: 0.8 wide tiles with 0.2 between.
  EXPECT_NEAR(tileLocalPosition(s, 0, 1).x - first.x, 1.0f, 1e-5);
  EXPECT_NEAR(first.y - tileLocalPosition(s, 1, 0).y, 1.0f, 1e-5);
  // The camera: ((5 - (1 - x)) * 0.5 * 0.8, (7 - (1 - y)) * -0.5 * 0.8).
  s.gridPosition = {0, 1};
  EXPECT_NEAR(cameraCentre(s).x, 1.6f, 1e-5);
  EXPECT_NEAR(cameraCentre(s).y, -2.8f, 1e-5);
  s.gridPosition = {-0.5f, 0};
  EXPECT_NEAR(cameraCentre(s).x, (first.x + last.x) / 2, 1e-5) << "the scene's offsets centre the board";
  EXPECT_NEAR(cameraCentre(s).y, (first.y + last.y) / 2, 1e-5);
}

TEST(GridSettings, SceneValuesAreBroughtInsideTheLimits) {
  struct Case {
    int min, max, distance, chain;
    float delay;
    int pulses, wait;
    int wantMin, wantMax, wantChain;
    float wantDelay;
    int wantPulses, wantWait;
  };
  const Case cases[] = {
      {0, 9, 3, 3, 0.2f, 2, 4, 0, 3, 3, 0.2f, 2, 4},    // range wider than allowed
      {-2, 5, 9, 1, 0, 0, 0, 0, 1, 2, 0.5f, 1, 1},      // negative minimum, too short a chain, no timings
      {4, 4, 3, 12, -1, -3, -1, 4, 5, 8, 0.5f, 1, 1},   // an empty range, too long a chain
      {27, 31, 9, 3, 1, 1, 1, 27, 29, 3, 1, 1, 1},      // past the end of a 30-row table
  };
  for (const Case& c : cases) {
    GridSettings s;
    s.minValueRandom = c.min;
    s.maxValueRandom = c.max;
    s.distanceBetweenMinAndMax = c.distance;
    s.minCellMustCombine = c.chain;
    s.delayTimeDoAnim = c.delay;
    s.numberTimesDoAnim = c.pulses;
    s.waitingTimeSecondToHint = c.wait;
    s.applyConstraints(30);
    EXPECT_EQ(s.minValueRandom, c.wantMin) << c.min << ".." << c.max;
    EXPECT_EQ(s.maxValueRandom, c.wantMax) << c.min << ".." << c.max;
    EXPECT_EQ(s.minCellMustCombine, c.wantChain);
    EXPECT_FLOAT_EQ(s.delayTimeDoAnim, c.wantDelay);
    EXPECT_EQ(s.numberTimesDoAnim, c.wantPulses);
    EXPECT_EQ(s.waitingTimeSecondToHint, c.wantWait);
  }
}

TEST(PowerupRules, ButtonsSelectToggleAndRefuse) {
  using P = PowerupType;
  EXPECT_EQ(selectedType(P::None, P::DestroyCell, true), P::DestroyCell);
  EXPECT_EQ(selectedType(P::DestroyCell, P::DestroyCell, true), P::None);
  EXPECT_EQ(selectedType(P::DestroyCell, P::DestroyCell, false), P::DestroyCell);
  EXPECT_EQ(powerupPressFor(P::None, P::DestroyCell, 1, 1), PowerupPress::Select);
  EXPECT_EQ(powerupPressFor(P::DestroyCell, P::DestroyCell, 1, 1), PowerupPress::Deselect);
  EXPECT_EQ(powerupPressFor(P::SwapCells, P::SwapCells, 0, 2), PowerupPress::Deselect) << "backing out needs no energy";
  EXPECT_EQ(powerupPressFor(P::None, P::SwapCells, 1, 2), PowerupPress::NotEnoughEnergy);
  EXPECT_EQ(powerupPressFor(P::DestroyCell, P::Scramble, 9, 4), PowerupPress::Ignore);
  EXPECT_EQ(powerupPressFor(P::DestroyCell, P::Scramble, 3, 4), PowerupPress::NotEnoughEnergy);
}

TEST(PowerupRules, ScramblePairsConsecutiveEntriesAndLeavesAnOddOneOut) {
  const auto pairs = scramblePairs({4, 0, 3, 1, 2});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], std::make_pair(4, 0));
  EXPECT_EQ(pairs[1], std::make_pair(3, 1));
  EXPECT_TRUE(scramblePairs({7}).empty());
  EXPECT_TRUE(scramblePairs({}).empty());
}

}  // namespace
}  // namespace zv::games::mergechain
