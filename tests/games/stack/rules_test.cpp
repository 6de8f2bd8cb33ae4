// The rules of a run: the chop at the perfect boundary and at the edge, the miss, the speed
// cycle, score and cash, the best score, the continue flag, the camera and the input filter.
#include <cmath>

#include "platform/engine/internal/input.h"
#include "platform/engine/internal/time.h"
#include "platform/render/internal/scene/camera.h"
#include "tests/games/stack/stack_fixture.h"

namespace zv::games::stack::testing {
namespace {

TEST(ChopGeometry, KeepsTheOverlapAndDropsTheOverhangOnTheSideItHangsOver) {
  const struct {
    // Here a is the centre of the base, b the centre of the stopped block and e the size they
    // share along the sliding axis.
    float a, b, e;
    ChopResult expected;
  } cases[] = {
      {0, 0.5f, 3, {0.5f, 0.25f, 2.5f, 1.75f}},      // overhang on the positive side
      {0, -0.5f, 3, {0.5f, -0.25f, 2.5f, -1.75f}},   // and on the negative side
      {1, 4, 3, {3, 2.5f, 0, 4}},                     // edges just touching: nothing kept
      {-2, -2.05f, 2, {0.05f, -2.025f, 1.95f, -3.025f}},
  };
  for (const auto& c : cases) {
    // First row: the base covers -1.5 to 1.5 and the block -1 to 2. They share -1 to 1.5, which is
    // 2.5 long around 0.25, and 1.5 to 2 falls, 0.5 long around 1.75. In the last row the strip
    // from -3.05 to -3 falls, around -3.025.
    const ChopResult r = chopAlong(c.a, c.b, c.e);
    EXPECT_NEAR(r.overhang, c.expected.overhang, 1e-5f) << c.a << " " << c.b;
    EXPECT_NEAR(r.keptCenter, c.expected.keptCenter, 1e-5f) << c.a << " " << c.b;
    EXPECT_NEAR(r.keptSize, c.expected.keptSize, 1e-5f) << c.a << " " << c.b;
    EXPECT_NEAR(r.pieceCenter, c.expected.pieceCenter, 1e-5f) << c.a << " " << c.b;
  }
}

// These tests play the opened game through the fixture: a run is started, blocks are stopped at
// chosen distances from the base, and the state is read back from the game's own objects.
class Rules : public StackScene {
 protected:
  void SetUp() override { open(); }
  // Blocks slide along x or z, so axis 0 means x and any other value z. The scale is taken in
  // world units, so a parent's scale is counted too.
  float sizeAlong(const GameObject& o, int ax) {
    const Vec3 s = o.transform().lossyScale();
    return ax == 0 ? s.x : s.z;
  }
  // Fallen pieces are found by name, and idle ones are skipped because switched-off objects stay
  // in the world. The result is null when none is falling.
  GameObject* activePiece() {
    for (GameObject* o : world->allObjectsInOrder())
      if (o->name() == "leftoverBlock" && o->activeSelf()) return o;
    return nullptr;
  }
};

TEST_F(Rules, AStopExactlyAtThePerfectDistanceIsChoppedAndOneJustInsideIsPerfectOnBothAxes) {
  startRun();
  ASSERT_EQ(axis(), 0) << "the first block of the first run slides along x";
  // The block is remembered before the tap, because a successful tap makes a new block the current
  // one.
  GameObject* first = play().currentBlock;
  const float width = sizeAlong(*play().baseBlock, 0);
  tapAt(0.05f);
  // Perfect means closer than 0.05. At exactly 0.05 the block is cut, and the strip that falls is
  // 0.05 wide.
  EXPECT_NEAR(sizeAlong(*first, 0), width - 0.05f, 1e-5f) << "0.05 away is not perfect";
  ASSERT_NE(activePiece(), nullptr) << "the overhang falls";
  EXPECT_NEAR(sizeAlong(*activePiece(), 0), 0.05f, 1e-5f);

  // The second block slides along z; knock it off in x too, then stop it just inside.
  GameObject* second = play().currentBlock;
  const Vec3 base = play().baseBlock->transform().position();
  Vec3 at = second->transform().position();
  // The block slides along z, so this offset in x plays no part in how well it was timed. A
  // perfect stop has to remove it all the same.
  at.x = base.x + 0.3f;
  second->transform().setPosition(at);
  tapAt(0.049f);
  EXPECT_NEAR(sizeAlong(*second, 2), sizeAlong(*first, 2), 1e-6f) << "a perfect stop keeps the size";
  EXPECT_FLOAT_EQ(second->transform().position().x, base.x) << "and aligns the other axis";
  EXPECT_FLOAT_EQ(second->transform().position().z, base.z);
  // The landed block becomes the next base, so a cut made once narrows every later block of the
  // run.
  EXPECT_EQ(play().baseBlock, second);
  EXPECT_EQ(score().currentScore, 2);
}

TEST_F(Rules, AnOverhangOfTheFullWidthIsChoppedToNothingWhileALargerGapMisses) {
  startRun();
  const float width = sizeAlong(*play().baseBlock, 0);
  GameObject* block = play().currentBlock;
  // The distance equals the width, so nothing overlaps, yet this still counts as landed: the block
  // shrinks to 0 and scores a point. A miss needs a distance above the width.
  tapAt(width);  // the edges just touch
  EXPECT_TRUE(play().isGameRunning);
  EXPECT_NEAR(sizeAlong(*block, 0), 0, 1e-5f);
  EXPECT_EQ(score().currentScore, 1);

  // A fresh run, and a gap just wider than the two half-widths.
  miss();
  game().InitGame();
  startRun();
  // The new run stands on the start block again, so the width measured before still holds, and
  // 0.001 more is enough to miss.
  tapAt(width + 0.001f);
  EXPECT_FALSE(play().isGameRunning);
  EXPECT_FALSE(play().isInputActivated);
  EXPECT_TRUE(screens().openScreen()->name() == "GameOver");
}

TEST_F(Rules, TheSpeedRisesEveryFivePointsAndComesBackEveryForty) {
  startRun();
  const struct {
    int score;
    float speed;
  } expected[] = {{0, 7.0f}, {4, 7.0f}, {5, 7.1f}, {9, 7.1f}, {10, 7.2f}, {35, 7.7f}, {39, 7.7f}, {40, 7.0f}, {45, 7.1f}};
  // A block is brought at every score, as a run brings them.
  std::size_t next = 0;
  // The speed is carried from block to block, so every score is visited in order. Jumping straight
  // to the listed ones would skip the steps in between.
  for (int s = 0; s <= 45 && next < std::size(expected); ++s) {
    score().currentScore = s;
    play().BringNewBlock();
    if (expected[next].score != s) continue;
    // Each fifth point adds 0.1, so 35 gives 7 + 7 * 0.1 = 7.7. At 40 the speed drops back to 7.0,
    // and 45 starts the climb again with 7.1.
    EXPECT_NEAR(play().currentBlock->getComponent<BlockScript>()->speed, expected[next].speed, 1e-4f) << "score " << s;
    ++next;
  }
  // Shows that every row was reached; without it the loop could end early and the test would pass
  // with rows unchecked.
  EXPECT_EQ(next, std::size(expected));
}

TEST_F(Rules, TheFirstBlockOfARunTakesItsSpeedFromThePreviousRunsScore) {
  // 7 after a run of 0 (a multiple of 40), one step down after 3, back to 7 after 5.
  const struct {
    int previous;
    float speed;
  } cases[] = {{3, 6.9f}, {5, 7.0f}, {0, 7.0f}};
  // The first block is brought while the old score still stands. An old 5 earns the usual step,
  // 6.9 + 0.1 = 7.0, an old 3 earns none and stays at 6.9, and 0 sets 7 as any multiple of 40
  // does.
  for (const auto& c : cases) {
    startRun();
    stackPerfectly(c.previous);
    miss();
    game().InitGame();
    game().StartGame();
    EXPECT_NEAR(play().currentBlock->getComponent<BlockScript>()->speed, c.speed, 1e-4f) << "after " << c.previous;
    EXPECT_EQ(score().currentScore, 0) << "the score is reset after the block came";
    miss();
    game().InitGame();
    advance(0.25f);
  }
}

TEST_F(Rules, EveryFifthPointEarnsCashAddedToThePlayerAtOnceAtGameOver) {
  const struct {
    int score;
    float cash;
  } runs[] = {{4, 0}, {5, 1}, {14, 2}, {15, 3}};
  // The total runs on over all the runs, from 10 to 10, 11, 13 and 16, so cash paid twice or lost
  // would show in every run after it.
  float total = PlayerDataHandler::Instance().cash;
  for (const auto& r : runs) {
    startRun();
    stackPerfectly(r.score);
    // The cash is the score divided by five without the remainder: 14 gives 2 and 15 gives 3.
    EXPECT_EQ(score().currentCash, r.cash) << r.score;
    EXPECT_EQ(text(screens().cashtext_HUD), std::to_string(int(r.cash)));
    miss();
    total += r.cash;
    // The cash is in the record as soon as the run ends, with no time passed since the miss.
    EXPECT_EQ(PlayerDataHandler::Instance().cash, total);
    if (r.score == 4) {
      // A new best was set, so the run is saved; the cash is unchanged.
      EXPECT_EQ(savedCash(), 10);
    } else {
      EXPECT_EQ(savedCash(), total) << "saved at game over, not 2 s later";
    }
    EXPECT_EQ(text(screens().cashText_GameOver), std::to_string(int(total)));
    game().InitGame();
  }
}

TEST_F(Rules, ARunThatOnlyEqualsTheBestWritesNothing) {
  // The best score is kept in the preferences, apart from the player data file, so setting it here
  // leaves that file unwritten.
  PrefsStore::instance().setInt(kBestScoreKey, 4);
  startRun();
  stackPerfectly(4);
  miss();
  EXPECT_EQ(best(), 4);
  // Reaching the best again is not a new best. The same four points did cause a save in the cash
  // test above, where no best had been set.
  EXPECT_FALSE(saved()) << "no cash and no new best: nothing to save";
  EXPECT_FALSE(score().savePending());
  EXPECT_EQ(text(screens().highScoreText_GameOver), "4");
  EXPECT_FALSE(screens().newBestBadge->activeSelf());

  game().InitGame();
  startRun();
  stackPerfectly(6);
  miss();
  EXPECT_EQ(best(), 6);
  EXPECT_EQ(text(screens().scoreText_Gameover), "6");
  EXPECT_EQ(text(screens().highScoreText_GameOver), "6");
  EXPECT_TRUE(screens().newBestBadge->activeSelf());
}

TEST_F(Rules, TheContinueFlagKeepsTheScoreAndStartsTheCashAgain) {
  startRun();
  stackPerfectly(7);
  miss();
  EXPECT_TRUE(score().devam->activeSelf()) << "continue is offered while the flag is 0";
  // This sets the continue flag to 1, and the next start then keeps the score instead of setting
  // it to 0.
  score().score_sifirlama();
  EXPECT_EQ(PrefsStore::instance().getInt(kContinueKey), 1);
  game().InitGame();
  startRun();
  EXPECT_EQ(score().currentScore, 7);
  EXPECT_EQ(score().currentCash, 0);
  stackPerfectly(3);
  // The score goes from 7 through 8 and 9 to 10 and passes one multiple of five. Cash is earned as
  // the points come in, so it is 1 here and not 10 / 5 = 2.
  EXPECT_EQ(score().currentCash, 1) << "10 is a multiple of 5";
  miss();
  EXPECT_FALSE(score().devam->activeSelf()) << "no second continue";
  EXPECT_EQ(best(), 10);
  // Clearing the flag ends the continued run, so the next start counts from 0 again.
  score().temizle();
  EXPECT_EQ(PrefsStore::instance().getInt(kContinueKey), 0);
  game().InitGame();
  startRun();
  EXPECT_EQ(score().currentScore, 0);
}

TEST_F(Rules, TheCameraRisesALevelPerBlockAndZoomsOutOnlyAsFarAsTheScoreAsks) {
  EXPECT_FLOAT_EQ(camera().zoomTarget(10), 7);
  EXPECT_FLOAT_EQ(camera().zoomTarget(100), 40);
  // The zoom has a ceiling of 80. At the 0.4 per point that a score of 100 gets, 1000 points would
  // ask for 400.
  EXPECT_FLOAT_EQ(camera().zoomTarget(1000), 80);
  const Vec3 start = camera().targetPos;
  startRun();
  stackPerfectly(3);
  // The target is compared and not the position, since the target is set at once for each block
  // while the camera may still be on its way.
  EXPECT_NEAR(camera().targetPos.y - start.y, 3 * camera().heightDelta, 1e-4f);
  EXPECT_GT(camera().heightDelta, 0);

  // A camera already at 6.7 has nothing to zoom for a run of 10.
  camera().cam->orthographicSize = 6.7f;
  stackPerfectly(7);
  miss();
  EXPECT_FALSE(camera().zooming());
  EXPECT_FLOAT_EQ(camera().cam->orthographicSize, 6.7f);

  game().InitGame();
  // InitGame puts the zoom and the position back at once, without the gradual movement used after
  // a miss.
  EXPECT_FLOAT_EQ(camera().cam->orthographicSize, camera().defaultZoomValue);
  EXPECT_EQ(camera().transform().position(), camera().startPos);
  startRun();
  stackPerfectly(100);
  miss();
  EXPECT_TRUE(camera().zooming());
  advance(8);
  // The zoom approaches 40 from below and stops once it is within 0.3, so it may end short of the
  // target but not beyond it.
  EXPECT_GE(camera().cam->orthographicSize, 40 - 0.3f);
  EXPECT_LE(camera().cam->orthographicSize, 40);
  EXPECT_FALSE(camera().zooming());
}

TEST_F(Rules, OnlyASingleFingerComingDownThisFrameTaps) {
  startRun();
  Input& input = world->input();
  // The block rests exactly on the base, so any tap that gets through scores a point, and the
  // score tells whether a press was taken as a tap.
  placeCurrent(0);
  play().currentBlock->getComponent<BlockScript>()->speed = 0;  // holds still for the fingers
  input.press(0, {500, 900});
  input.press(1, {600, 900});
  frame();
  EXPECT_EQ(score().currentScore, 0) << "two fingers";
  // Both fingers are lifted and two frames pass, so that the next press is a new touch with no
  // other finger down.
  input.release(0, {500, 900});
  input.release(1, {600, 900});
  frame();
  frame();

  input.press(0, {500, 900});
  frame();
  EXPECT_EQ(score().currentScore, 1) << "one finger, this frame";
  // The tap brought a new block with a speed of its own. It has to be stopped and centred as well,
  // or the held finger could miss instead of scoring a second point.
  play().currentBlock->getComponent<BlockScript>()->speed = 0;
  placeCurrent(0);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(score().currentScore, 1) << "held down: no more taps";
  input.release(0, {500, 900});
  frame();
  EXPECT_EQ(score().currentScore, 1);
}

TEST_F(Rules, TapsAreIgnoredUntilAFifthOfASecondAfterTheStart) {
  game().StartGame();
  world->input().press(0, {500, 900});
  frame();
  world->input().release(0, {500, 900});
  frame();
  EXPECT_EQ(score().currentScore, 0);
  // Score 0 with the run still going shows that the press was dropped. A tap that counted would
  // have either scored or ended the run.
  EXPECT_TRUE(play().isGameRunning);
  advance(0.2f);
  EXPECT_TRUE(play().isInputActivated);
}

TEST_F(Rules, APausedRunStandsStillTakesNoTapsAndTheBackKeyBringsItBack) {
  startRun();
  stackPerfectly(2);
  world->input().keyDown(Key::Back);
  frame();
  world->input().keyUp(Key::Back);
  ASSERT_TRUE(screens().paused());
  // The time scale belongs to the whole app, not to this scene, so every way out of the pause has
  // to set it back to 1.
  EXPECT_EQ(Time::timeScale(), 0);
  const Vec3 at = play().currentBlock->transform().position();
  world->input().press(0, {540, 600});
  frame();
  world->input().release(0, {540, 600});
  advance(0.5f);
  EXPECT_EQ(play().currentBlock->transform().position(), at) << "nothing moves";
  EXPECT_EQ(score().currentScore, 2) << "no tap while paused";
  screens().ResumeGame();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(play().isInputActivated) << "the press on Resume is not a tap";
  // Resuming starts the same delay of a fifth of a second as a new run, and 0.25 s is just past
  // it.
  advance(0.25f);
  EXPECT_TRUE(play().isInputActivated);
  EXPECT_NE(play().currentBlock->transform().position(), at);
  screens().PauseGame();
  screens().QuitToHome();
  // Leaving from the pause menu has to start time again as well; otherwise the home screen would
  // open with the clock standing still.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(screens().openScreen()->name(), "HomeScreen");
  EXPECT_FALSE(play().isGameRunning);
}

TEST_F(Rules, TheSceneHooksRunFirstAndTheScoreKeeperLastOnEachEvent) {
  std::vector<std::string> seen;
  // The hooks are added after open() has set the game up, and they still have to run before its
  // own handlers. The first half of the condition covers the case of no screen being open.
  game().OnGameIntialized.subscribe([&] { seen.push_back("init hook, home open: " + std::to_string(screens().openScreen() &&
                                                                                                  screens().openScreen()->name() == "HomeScreen")); });
  game().OnGameStarted.subscribe([&] { seen.push_back("start hook, block: " + std::to_string(play().currentBlock != nullptr)); });
  game().OnGameOver.subscribe([&] { seen.push_back("over hook, best: " + std::to_string(best())); });
  startRun();
  stackPerfectly(3);
  miss();
  game().InitGame();
  // Each hook runs before the game's own handlers: no block yet at the start, no best written
  // yet at the end, the home screen not yet reopened after the run.
  EXPECT_EQ(seen, (std::vector<std::string>{"start hook, block: 0", "over hook, best: 0", "init hook, home open: 0"}));
  // The best is in place once the miss has been handled, so the 0 seen by the hook shows the order
  // of the handlers and not a lost score.
  EXPECT_EQ(best(), 3);
}

}  // namespace
}  // namespace zv::games::stack::testing
