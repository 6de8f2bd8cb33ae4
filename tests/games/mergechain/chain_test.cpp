// Drawing chains on the live board: length, loops, backtracking, merges at the top, the fall and
// the refill, the end of the value table, and the saved board coming back.
#include <algorithm>

#include "games/mergechain/max_number_manager.h"
#include "platform/engine/internal/log.h"
#include "tests/games/mergechain/scene_fixture.h"

namespace zv::games::mergechain {
namespace {

// A checkerboard with a few equal tiles of higher values placed on it.
ValueGrid boardWith(std::initializer_list<std::pair<ItemPoint, int>> tiles) {
  // Ids are rows of the value table counted from 0, so id 2 is an 8, id 3 a 16 and id 4 a 32.
  // Points are {row, column}, with row 0 at the top.
  ValueGrid g = MergeChainScene::checkerboard();
  for (auto [p, id] : tiles) g.set(p, id);
  return g;
}
// Keeps the board alive: a vertical triple of 16s in the right column.
const std::pair<ItemPoint, int> kSpareTriple[] = {{{0, 4}, 3}, {{1, 4}, 3}, {{2, 4}, 3}};

// Starts each test in play, past the Play button. Tests then replace the random deal with
// layOut(), so that they know each tile they drag over.
class Chains : public MergeChainScene {
 protected:
  void SetUp() override {
    MergeChainScene::SetUp();
    play();
  }
  // Overwrites the top three cells of column 4, so a test's own tiles should stay clear of them.
  // The grid is taken by value and the caller's copy is unchanged.
  ValueGrid withSpare(ValueGrid g) {
    for (auto [p, id] : kSpareTriple) g.set(p, id);
    return g;
  }
  // Both conditions count: a tile may be off its cell without moving yet, or pass close to its
  // cell while still moving.
  bool allAtRest() {
    for (MatchItem* item : grid().itemsList) {
      const Vec3 d = item->transform().localPosition() - grid().CellAt(item->point).positionInParent;
      if (d.length() > 1e-3f || item->IsMoving()) return false;
    }
    return true;
  }
};

class MinimumChain : public Chains, public ::testing::WithParamInterface<int> {};

TEST_P(MinimumChain, TwoEqualNeighboursMergeOnlyWhenTwoIsEnough) {
  const int min = GetParam();
  // Set before the layout, so the board is laid out under the chain length being tested.
  grid().minCellMustCombine = min;
  layOut(withSpare(boardWith({{{3, 1}, 2}, {{3, 2}, 2}})));
  drag({{3, 1}, {3, 2}});
  if (min == 2) {
    EXPECT_EQ(idAt({3, 2}), 3) << "two 8s make a 16 where the chain ended";
    // Each member scores its own value: 2 × 8 = 16.
    EXPECT_EQ(score().Score(), 16);
  } else {
    EXPECT_EQ(idAt({3, 1}), 2);
    EXPECT_EQ(idAt({3, 2}), 2);
    EXPECT_EQ(score().Score(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, MinimumChain, ::testing::Values(2, 3));

TEST_F(Chains, AShortChainChangesNothingAndRestartsTheHint) {
  layOut(withSpare(checkerboard()));
  const ValueGrid before = grid().Values();
  // Two of the three spare 16s, one short of the usual minimum of three.
  drag({{0, 4}, {1, 4}});
  EXPECT_EQ(grid().Values().ids, before.ids);
  EXPECT_EQ(score().Score(), 0);
  EXPECT_FALSE(grid().isDraggingItem);
  EXPECT_TRUE(GridItemManager::itemListWasDragged.empty());
  for (MatchItem* item : grid().itemsList) {
    EXPECT_FLOAT_EQ(item->Scale(), grid().itemScale);
    EXPECT_FALSE(item->HasSegment());
  }
  // Pressing a tile empties the hint's list, so the three 16s must have been searched for again
  // after the release.
  EXPECT_EQ(grid().itemsCanCombine.size(), 3u) << "the hint has its chain again";
}

TEST_F(Chains, ALoopCountsItsTileTwiceAndRemovesItOnce) {
  layOut(withSpare(boardWith({{{4, 1}, 2}, {{4, 2}, 2}, {{5, 1}, 2}, {{5, 2}, 2}})));
  MatchItem* loopTile = grid().ItemAt({4, 1});
  // The false keeps the finger down, so the chain can be examined before releasePointer() merges
  // it.
  drag({{4, 1}, {4, 2}, {5, 2}, {5, 1}, {4, 1}}, false);
  ASSERT_EQ(GridItemManager::itemListWasDragged.size(), 5u);
  EXPECT_EQ(GridItemManager::itemListWasDragged.front(), loopTile);
  EXPECT_EQ(GridItemManager::itemListWasDragged.back(), loopTile);
  // The list holds the tile twice, but the closing visit adds no link of its own: only the step to
  // (4,2) counts.
  EXPECT_EQ(loopTile->LinkCount(), 1) << "its second visit is the chain's end";
  releasePointer();
  EXPECT_EQ(score().Score(), 5 * 8) << "five members of 8 points";
  // The board is full again at 7 × 5 = 35 tiles, so the tile listed twice was neither removed nor
  // replaced twice.
  EXPECT_EQ(grid().itemsList.size(), 35u);
  EXPECT_EQ(grid().itemsSpawnNeedMoveDown.size(), 3u) << "four tiles gone, one merge result";
  // However long the chain, its result is one row up: five members of 8 still make a 16.
  EXPECT_EQ(idAt({5, 1}), 3) << "the 16 made at (4,1) fell into the gap below it";
}

TEST_F(Chains, DraggingBackOverThePreviousTileUndoesTheLastStep) {
  layOut(withSpare(boardWith({{{4, 1}, 2}, {{4, 2}, 2}, {{5, 1}, 2}, {{5, 2}, 2}})));
  // Stepping onto the last tile but one is an undo, whereas stepping onto a tile further back, as
  // in the loop above, closes a loop. Here (5,2) drops out and (4,2) is last again.
  drag({{4, 1}, {4, 2}, {5, 2}, {4, 2}}, false);
  ASSERT_EQ(GridItemManager::itemListWasDragged.size(), 2u);
  MatchItem* left = grid().ItemAt({5, 2});
  EXPECT_FLOAT_EQ(left->Scale(), grid().itemScale);
  EXPECT_FALSE(left->HasSegment());
  // A tile in the chain is drawn smaller than itemScale, so scale shows membership.
  EXPECT_LT(grid().ItemAt({4, 2})->Scale(), grid().itemScale) << "the new last tile stays in the chain";
  EXPECT_EQ(grid().ItemAt({4, 1})->LinkCount(), 1);
  releasePointer();
  // Two members are left, below the minimum, so the release merges nothing.
  EXPECT_EQ(score().Score(), 0);
}

struct TopRowCase {
  const char* name;
  std::vector<ItemPoint> chain;
  ItemPoint resultAt;  // where the 32 ends up
  // In the order the new tiles are created; the test compares entry by entry, so the same cells in
  // another order fail.
  std::vector<ItemPoint> spawned;
};

class TopRowMerge : public Chains, public ::testing::WithParamInterface<TopRowCase> {};

TEST_P(TopRowMerge, GapsBelowFallFirstThenNewTilesDropInColumnByColumn) {
  const TopRowCase& c = GetParam();
  ValueGrid board = withSpare(checkerboard());
  for (ItemPoint p : c.chain) board.set(p, 3);
  layOut(board);
  // Taken after the layout and before the drag, as the reference for rows 3 to 6, which neither
  // case reaches.
  ValueGrid before = grid().Values();
  drag(c.chain);
  EXPECT_EQ(idAt(c.resultAt), 4);
  // The level-up is still running right after the release, although the grid already reports the
  // new id.
  EXPECT_TRUE(grid().ItemAt(c.resultAt)->IsLevelingUp());
  ASSERT_EQ(grid().itemsSpawnNeedMoveDown.size(), c.spawned.size());
  for (std::size_t i = 0; i < c.spawned.size(); ++i) EXPECT_EQ(grid().itemsSpawnNeedMoveDown[i]->point, c.spawned[i]) << i;
  // Rows the chain did not touch keep their tiles.
  for (int r = 3; r < 7; ++r)
    for (int col = 0; col < 5; ++col) EXPECT_EQ(idAt({r, col}), before.at({r, col}));
  // The grid's values change at once while the tiles' positions catch up over later frames, so ids
  // can be checked before this point but positions can't.
  EXPECT_FALSE(allAtRest()) << "the new tiles are still gliding in";
  advance(1.0f);
  EXPECT_TRUE(allAtRest());
}

INSTANTIATE_TEST_SUITE_P(
    Merges, TopRowMerge,
    ::testing::Values(TopRowCase{"AlongTheTopRow", {{0, 0}, {0, 1}, {0, 2}}, {0, 2}, {{0, 0}, {0, 1}}},
                      // Made at the top, the result falls to the bottom of the gap; the lowest
                      // new tile fills the lowest cell left.
                      TopRowCase{"UpAColumn", {{2, 3}, {1, 3}, {0, 3}}, {2, 3}, {{1, 3}, {0, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chains, TheHighestValueMergesIntoItselfAndTheTrackerFollowsMerges) {
  ValueGrid board = withSpare(checkerboard());
  // Id 29 is the last row of the table, 2 << 29 = 1 << 30. The column runs to the bottom row, so
  // the result has nowhere to fall and stays at (6,0).
  for (int r = 4; r < 7; ++r) board.set({r, 0}, 29);
  layOut(board);
  EXPECT_EQ(MaxNumberManager::instance()->MaxNumber, 29) << "a board comes with its highest value";
  drag({{4, 0}, {5, 0}, {6, 0}});
  EXPECT_EQ(idAt({6, 0}), 29) << "there is no row past the table";
  EXPECT_EQ(PrefsStore::instance().getInt("High max number"), 29);
}

TEST_F(Chains, AFreshDeadDealIsDealtAgain) {
  // One row of three cells and two values: three equal tiles are the only move, so most deals
  // are dead.
  grid().rowCount = 1;
  grid().columnCount = 3;
  grid().minValueRandom = 0;
  grid().maxValueRandom = 1;
  // Marks the log's length, so that redeals logged before this point are not counted.
  const std::size_t mark = log::lineCount();
  // A single deal can happen to come up alive, so eight are made and the log needs to show just
  // one redeal among them. Each must end alive with all three cells filled.
  for (int deal = 0; deal < 8; ++deal) {
    grid().DealBoard();
    EXPECT_FALSE(grid().IsDeadBoard());
    EXPECT_EQ(grid().itemsList.size(), 3u);
  }
  const auto lines = log::linesSince(mark);
  EXPECT_GT(std::count(lines.begin(), lines.end(), "Load grid again"), 0);
}

TEST_F(Chains, ALeftGameComesBackWithItsBoardAndScore) {
  ValueGrid board = withSpare(checkerboard());
  layOut(board);
  drag({{0, 4}, {1, 4}, {2, 4}});
  // Three 16s score 3 × 16 = 48 and make a 32, which is id 4, the highest on this board.
  ASSERT_EQ(score().Score(), 48);
  EXPECT_EQ(MaxNumberManager::instance()->MaxNumber, 4);
  advance(1.0f);
  // Taken after the merge and the refill, because the two tiles that dropped in are random and
  // appear in no grid the test built.
  const ValueGrid left = grid().Values();
  EXPECT_EQ(PrefsStore::instance().getInt("ItemList.Count"), 35);
  EXPECT_EQ(PrefsStore::instance().getInt("CurrentScore"), 48);

  // Leaving and coming back: the scene loads afresh and the player presses Play.
  world->loadScene("mergechain");
  frame();
  // Loading the scene does not resume play by itself: the board stays hidden until Play, and only
  // then is the saved game put back.
  EXPECT_EQ(game().GameState(), GameState12::Prepare);
  EXPECT_FALSE(grid().gridItem->activeSelf());
  play();
  EXPECT_EQ(grid().Values().ids, left.ids);
  EXPECT_EQ(score().Score(), 48);
  EXPECT_TRUE(grid().canPlayGame);
}

TEST_F(Chains, TheHintPulsesAfterAWhileAndAPressSetsItBack) {
  layOut(withSpare(checkerboard()));
  ASSERT_EQ(grid().itemsCanCombine.size(), 3u);
  // The full wait plus two animation steps, by which time the pulse has shrunk the tiles below
  // three quarters of their size.
  advance(float(grid().waitingTimeSecondToHint) + 2 * grid().delayTimeDoAnim);
  for (MatchItem* hinted : grid().itemsCanCombine) EXPECT_LT(hinted->Scale(), grid().itemScale * 0.75f);
  // A copy, because the press empties the grid's own list and the tiles must still be checked
  // afterwards.
  std::vector<MatchItem*> hinted = grid().itemsCanCombine;
  // This tile is outside the hinted triple, so the press itself does not change the size of the
  // hinted tiles.
  drag({{5, 0}}, false);
  EXPECT_TRUE(grid().itemsCanCombine.empty());
  for (MatchItem* item : hinted) EXPECT_FLOAT_EQ(item->Scale(), grid().itemScale);
  advance(0.5f);
  // Checking again half a second later catches a pulse that was reset once but is still running.
  for (MatchItem* item : hinted) EXPECT_FLOAT_EQ(item->Scale(), grid().itemScale) << "the pulse has stopped";
  EXPECT_FLOAT_EQ(grid().ItemAt({5, 0})->Scale(), grid().itemScale / grid().scaleProportion);
  releasePointer();
}

}  // namespace
}  // namespace zv::games::mergechain
