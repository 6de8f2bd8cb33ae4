// Board play in the scene: placing pieces with the finger, the same-colour groups and their score,
// the shadow and the glide back, tap to turn, the colours in play, the tray refill and the end
// checks with their timings.
#include <string>
#include <vector>

#include "games/blockpuzzle/palette.h"
#include "tests/games/blockpuzzle/scene_fixture.h"

namespace zv::games::blockpuzzle {
namespace {

// The effects played, by name, in order.
struct SoundLog {
  // The handler holds this object's address, so a log must not be copied or moved while
  // subscribed, and the sound manager has to outlive it.
  explicit SoundLog(tovik::SoundManager5& s) : sounds(s) {
    id = s.soundPlayed.subscribe([this](const tovik::Sound& played, float) {
      // The event passes the sound and not its name, so the name is found by comparing addresses.
      // A sound without a name leaves no entry.
      for (auto& [name, sound] : sounds.namedSounds())
        if (sound == &played) names.push_back(std::string(name));
    });
  }
  ~SoundLog() { sounds.soundPlayed.unsubscribe(id); }
  int count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }
  tovik::SoundManager5& sounds;
  std::vector<std::string> names;
  std::uint64_t id = 0;
};

bool shaded(GridUnit& c) { return c.cellColor() == kShadowColour; }

// Counting over the whole board lets a test prove that no cell is shaded beyond those it names.
int shadedCells(GameManager5& gm) {
  int n = 0;
  for (auto& row : gm.gridUnitList)
    for (GridUnit* c : row) n += shaded(*c) ? 1 : 0;
  return n;
}

using Play = BlockPuzzleScene;

TEST_F(Play, OnePieceCompletingTwoGroupsScoresBothInOneCallWithOneGetPoint) {
  play();
  layOut({"", "", "", "...2", "...2", "11"});
  // A domino: gold next to the two gold units, sky under the two sky units.
  PentominoHolder& domino = setPiece(0, 19, {1, 2});
  int scoreCalls = 0;
  const auto counting = tovik::ScoreManager5::ScoreUpdated.subscribe([&](int) { ++scoreCalls; });
  // The log starts after the setup, so sounds from starting play do not count.
  SoundLog played(sounds());

  // The gold unit lands on (5,2) and joins (5,0) and (5,1). The sky unit lands on (5,3) and joins
  // (4,3) and (3,3). Two groups of three give 3 + 3 = 6 points.
  dragFirstUnitTo(domino, 5, 2);
  // The handler refers to a local counter and is removed before the checks, because the ASSERT
  // below can leave the test early.
  tovik::ScoreManager5::ScoreUpdated.unsubscribe(counting);

  EXPECT_EQ(score().Score(), 6);
  EXPECT_EQ(scoreCalls, 1);
  EXPECT_EQ(played.count("getPoint"), 1);
  ASSERT_FALSE(played.names.empty());
  EXPECT_EQ(played.names.back(), "tick") << "the tick comes after the check";
  for (auto [r, c] : {std::pair{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}}) EXPECT_FALSE(occupied(r, c)) << r << "," << c;
}

// One drop of a single gold unit on a prepared board. A score of 0 also means that both the
// dropped unit and the one at (0,0) stay.
struct GroupCase {
  const char* name;
  std::vector<std::string> board;
  int dropRow, dropColumn;
  int scored;
};

class Groups : public BlockPuzzleScene, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(Groups, AGroupClearsFromTheThresholdOnOldUnitsIncluded) {
  const GroupCase g = GetParam();
  play();
  layOut(g.board);
  // Shape 18 is the single cell, so the drop adds exactly one unit of colour 1 and the group size
  // follows from the board alone.
  dragFirstUnitTo(setPiece(0, 18, {1}), g.dropRow, g.dropColumn);
  EXPECT_EQ(score().Score(), g.scored);
  EXPECT_EQ(occupied(g.dropRow, g.dropColumn), g.scored == 0);
  EXPECT_EQ(occupied(0, 0), g.scored == 0) << "the old unit goes with its group";
}

// In the second case (0,0), (1,0) and the drop on (0,1) make three and clear. In the third the
// gold units at (0,0), (1,1) and (2,2) touch only at corners. In the last the drop on (1,1) has
// colour 2 above it and to its left, so it stays alone.
INSTANTIATE_TEST_SUITE_P(
    Board, Groups,
    ::testing::Values(GroupCase{"PairStays", {"1"}, 0, 1, 0}, GroupCase{"ThreeClearWithTheOldOnes", {"1", "1"}, 0, 1, 3},
                      GroupCase{"DiagonalDoesNotConnect", {"1", ".1"}, 2, 2, 0},
                      GroupCase{"OtherColoursDoNotJoin", {"12", "2"}, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissCase {
  const char* name;
  int row, column;  // where the first unit of a domino is dropped; the second lands to its right
};

class Misses : public BlockPuzzleScene, public ::testing::WithParamInterface<MissCase> {};

TEST_P(Misses, ADropWithAUnitOverAnOccupiedCellOrOffTheBoardGlidesBackWithoutShadow) {
  const MissCase m = GetParam();
  play();
  layOut({"", "", "", "", "", ".....2"});
  PentominoHolder& domino = setPiece(0, 19, {3, 4});
  const Vec3 slot = domino.defaultPosition;
  // The finger stays down so that the board can be examined during the hover, before the release
  // starts the glide.
  dragFirstUnitTo(domino, m.row, m.column, false);
  EXPECT_TRUE(domino.beingDrag);
  EXPECT_EQ(shadedCells(game()), 0) << "no shadow while the whole piece does not fit";
  letGo();
  advance(1.5f);
  EXPECT_EQ(domino.transform().position(), slot);
  EXPECT_FALSE(domino.isGlidingBack());
  EXPECT_EQ(domino.transform().localScale(), game().polyominoHolderDefaultScale);
  EXPECT_EQ(tray().pentominoHolderList.size(), 3u);
  // The first unit was over a free cell in both cases. It must stay free, as a piece is placed
  // whole or not at all.
  EXPECT_FALSE(occupied(m.row, m.column));
}

// From (5,4) the second unit falls on the unit at (5,5). From (0,9) it would need column 10, one
// past the last.
INSTANTIATE_TEST_SUITE_P(Board, Misses, ::testing::Values(MissCase{"OverAUnit", 5, 4}, MissCase{"OffTheEdge", 0, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Play, HoveringOverFreeCellsShadesExactlyTheCellsThePieceWouldTake) {
  play();
  // Three different colours keep the placed piece from forming a group and clearing, so its cells
  // can be checked as occupied after the release.
  PentominoHolder& ell = setPiece(1, 21, {1, 2, 3});  // #. / ##
  dragFirstUnitTo(ell, 2, 2, false);
  EXPECT_TRUE(shaded(cell(2, 2)));
  EXPECT_TRUE(shaded(cell(3, 2)));
  EXPECT_TRUE(shaded(cell(3, 3)));
  EXPECT_EQ(shadedCells(game()), 3);
  letGo();
  EXPECT_EQ(shadedCells(game()), 0);
  EXPECT_TRUE(occupied(2, 2) && occupied(3, 2) && occupied(3, 3));
}

TEST_F(Play, ACellThatOneUnitLeavesAndTheNextTakesStaysShaded) {
  play();
  PentominoHolder& domino = setPiece(0, 19, {1, 2});
  // The steps below bypass the drag, so the scale is set by hand. At full size the two units stand
  // one cell apart and meet neighbouring cells.
  domino.transform().setLocalScale({1, 1, 1});
  // One move step that puts the first unit where the second one was: the second unit's reset of
  // its old cell comes after the first unit shaded it.
  auto stepTo = [&](int r, int c) {
    // The holder's position is not that of its first unit. Taking off the offset between them puts
    // that unit exactly on the centre of the cell.
    const Vec3 offset = domino.pentominoUnitList[0]->transform().position() - domino.transform().position();
    domino.transform().setPosition(cellCentre(r, c) - offset);
    // Raising the event directly makes the whole move a single step, with no frame between the two
    // positions.
    PentominoHolder::PentominoHolderMoved.raise(&domino);
    domino.ClearNearestGrid();
  };
  stepTo(4, 4);
  // The units go from (4,4) and (4,5) to (4,5) and (4,6). Cell (4,5) is left and taken in the same
  // step, while (4,4) is left for good.
  stepTo(4, 5);
  frame();
  EXPECT_TRUE(shaded(cell(4, 5)));
  EXPECT_TRUE(shaded(cell(4, 6)));
  EXPECT_FALSE(shaded(cell(4, 4)));
}

TEST_F(Play, AReleaseWithoutMovementTurnsThePieceAQuarterAndItLandsTurned) {
  play();
  PentominoHolder& domino = setPiece(2, 19, {1, 2});
  const Vec3 slot = domino.transform().position();
  tap(domino);
  EXPECT_EQ(domino.rotatePosition, 1);
  EXPECT_FALSE(domino.beingDrag);
  // The turn is spread over frames, so the angle is read after two seconds, when it has ended. The
  // count in rotatePosition changes at once.
  advance(2);
  EXPECT_NEAR(domino.zAngle(), 90, 0.02f);
  EXPECT_FALSE(domino.isRotating);
  EXPECT_EQ(domino.transform().position(), slot) << "a tap does not move the piece";
  EXPECT_EQ(domino.pentominoUnitList[1]->pentominoUnitIndex, (Vec2{0, 1})) << "indices are never turned";

  // Turned counter-clockwise: the second unit now stands above the first.
  dragFirstUnitTo(domino, 4, 4);
  EXPECT_TRUE(occupied(4, 4));
  // Placement has to apply the turn to the unturned index: a quarter takes (0,1) to (-1,0), so
  // with the first unit on (4,4) the second lands on (3,4).
  EXPECT_TRUE(occupied(3, 4));
  EXPECT_FALSE(occupied(4, 5));
}

TEST_F(Play, WithTheOptionOffBlueNeverComes) {
  play();
  PentominoHolder& p = piece(0);
  // Colours are drawn at random, so many pieces are made to give a wrong upper bound a real chance
  // to show.
  for (int i = 0; i < 150; ++i) {
    p.CreatePentoMino();
    for (const PentominoUnit* u : p.pentominoUnitList) ASSERT_NE(u->pentominoUnitColor, pentominoColor::Blue);
  }
}

TEST_F(Play, WithTheOptionOnTheThirdColourComesOnlyFromScoreTwenty) {
  // The option has to be set before play(), which builds the scene from these settings.
  settings.increaseNumberOfColorBaseOnPlayerScore = true;
  play();
  PentominoHolder& p = piece(0);
  // The largest colour seen in 120 pieces stands for the upper bound of the draw. With so many
  // units the highest colour in play is all but sure to appear.
  auto highestColour = [&] {
    int highest = 0;
    for (int i = 0; i < 120; ++i) {
      p.CreatePentoMino();
      for (const PentominoUnit* u : p.pentominoUnitList) highest = std::max(highest, int(u->pentominoUnitColor));
    }
    return highest;
  };
  // 19 is the last score with two colours. The single point added next makes 20, the first score
  // with three.
  score().AddScore(19);
  EXPECT_EQ(highestColour(), 2);
  score().AddScore(1);
  EXPECT_EQ(highestColour(), 3);
}

// Every cell but the bottom-right one, in two colours that never make a group.
std::vector<std::string> fullBoardButTheLastCell() {
  std::vector<std::string> rows;
  for (int r = 0; r < 10; ++r) {
    std::string row;
    // The colours alternate like a chessboard, so cells that share a side always differ and no
    // group forms.
    for (int c = 0; c < 10; ++c) row += (r + c) % 2 ? '2' : '1';
    rows.push_back(row);
  }
  rows[9][9] = '.';
  return rows;
}

TEST_F(Play, TheLastPieceEmptiesTheTrayForARefillThenTheEndCheckAndTheGameOverFollow) {
  play();
  layOut(fullBoardButTheLastCell());
  // One piece left in the tray.
  for (std::size_t i = 1; i < tray().pentominoHolderList.size(); ++i) world->destroy(&tray().pentominoHolderList[i]->gameObject());
  // The other pieces have just been destroyed, so their pointers must leave the list before
  // anything walks over the tray.
  tray().pentominoHolderList.resize(1);
  // Colour 3 has no equal beside it at (9,9), so the unit stays and the board is full.
  dragFirstUnitTo(setPiece(0, 18, {3}), 9, 9);
  // The drop happened in the first of the two frames after letting go.
  const float since = kFrame;
  // One frame has already passed since the drop. Taking it off makes the times below count from
  // the drop itself.
  advance(0.25f - since);
  EXPECT_TRUE(tray().pentominoHolderList.empty()) << "empty for 0.3 s";
  advance(0.1f);
  EXPECT_EQ(tray().pentominoHolderList.size(), 3u) << "refilled";
  // The refill at 0.3 s, the test 0.5 s later and another 0.5 s put the game over at 1.3 s,
  // between the checks at 1.25 s and 1.35 s.
  advance(0.9f);  // 1.25 s
  EXPECT_EQ(game().gameState5(), GameState5::Playing) << "0.5 s test, then 0.5 s to the game over";
  advance(0.1f);  // 1.35 s
  EXPECT_EQ(game().gameState5(), GameState5::GameOver);
  EXPECT_NE(game().cellAt(0, 0), nullptr);
  advance(0.9f);  // 2.25 s
  EXPECT_NE(game().cellAt(0, 0), nullptr) << "the board goes 1 s after the game over";
  advance(0.1f);  // 2.35 s
  EXPECT_EQ(game().cellAt(0, 0), nullptr);
  EXPECT_TRUE(world->findObjectsOfType<PentominoHolder>().empty());
}

TEST_F(Play, ATrayThatStillHoldsPiecesIsTestedHalfASecondAfterThePlacement) {
  play();
  layOut(fullBoardButTheLastCell());
  setPiece(1, 23, {1, 2, 3, 4});
  setPiece(2, 0, {1, 2, 3, 4, 1});
  dragFirstUnitTo(setPiece(0, 18, {3}), 9, 9);
  // Without a refill the test comes at 0.5 s and the game over at 1.0 s, so the checks at 0.95 s
  // and 1.05 s enclose it.
  advance(0.95f - kFrame);
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  advance(0.1f);
  EXPECT_EQ(game().gameState5(), GameState5::GameOver);
  EXPECT_EQ(tray().pentominoHolderList.size(), 2u) << "no refill for a tray that was not empty";
}

TEST_F(Play, ARunPausedBeforeItsEndCheckIsTestedWhenItGoesOn) {
  play();
  layOut(fullBoardButTheLastCell());
  setPiece(1, 23, {1, 2, 3, 4});
  dragFirstUnitTo(setPiece(0, 18, {3}), 9, 9);
  // The pause begins within a few frames of the drop, before the test that is due after half a
  // second.
  screens().OpenPauseDialog();
  advance(3);
  EXPECT_EQ(game().gameState5(), GameState5::Paused) << "no game over behind the pause dialog";
  EXPECT_NE(game().cellAt(0, 0), nullptr);
  screens().ClosePauseDialog();
  // 0.6 s are enough only if the test is made on resuming, as the game over still follows it by
  // half a second.
  advance(0.6f);
  EXPECT_EQ(game().gameState5(), GameState5::GameOver);
}

TEST_F(Play, APieceThatStillFitsKeepsTheRunGoing) {
  play();
  std::vector<std::string> rows = fullBoardButTheLastCell();
  // A second free cell at (0,0) remains after the drop on (9,9), and the single cell in slot 1
  // fits there whatever slot 2 holds.
  rows[0][0] = '.';
  layOut(rows);
  setPiece(1, 18, {4});
  dragFirstUnitTo(setPiece(0, 18, {3}), 9, 9);
  // Two seconds are twice the time a game over would need after this drop.
  advance(2);
  EXPECT_EQ(game().gameState5(), GameState5::Playing);
  EXPECT_FALSE(game().CheckEndGame());
}

}  // namespace
}  // namespace zv::games::blockpuzzle
