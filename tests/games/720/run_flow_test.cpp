// The run's screens over time: game over when the ball leaves the view, the best score at game
// over, restart, pause and the main menu, and the home control.
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/text.h"
#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {
namespace {

std::string textAt(World& world, const std::string& path) {
  GameObject* o = world.findByPath(path);
  return o && o->getComponent<ui::Text>() ? o->getComponent<ui::Text>()->text() : "<none>";
}

// The parameter is the ball's turn about z in degrees, set just before the jump, which makes it
// the direction of the launch.
class LeavingTheView : public Run720Test, public ::testing::WithParamInterface<float> {};

TEST_P(LeavingTheView, EndsTheRunOnceNoCameraSeesTheBall) {
  load();
  startPlaying();
  // With no obstacle left to land on, the ball can only fly on and out of the view.
  clearObstacles();
  ball().transform().setEulerAngles({0, 0, GetParam()});
  tapPlayfield();
  // 12 frames, on top of the two the tap ran. A run that ends this early would mean the ball was
  // counted as lost while it could still be seen.
  stepSeconds(0.2f);
  ASSERT_EQ(ui().state(), GameState9::PLAYING) << "still in view";
  // The condition is checked before each frame, so the expectations below see the very frame in
  // which the run ended. From here ball() must not be used, since it dereferences the player that
  // is now null.
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 3));
  EXPECT_EQ(game().player, nullptr) << "the ball is removed";
  EXPECT_TRUE(world->findByPath("//GameOverScreen")->activeSelf());
  EXPECT_TRUE(world->findByPath("//Shade")->activeSelf());
  EXPECT_FALSE(world->findByPath("//PlayScreen")->activeSelf());
  // The game's handle is null at once, but the object is looked up only after one more frame.
  step();
  EXPECT_EQ(world->findByPath("//Player"), nullptr);
  // The camera followed nothing: it never goes left, up or down.
  const Vec3 cam = game().camera->transform().position();
  EXPECT_EQ(cam.y, 0);
  EXPECT_LE(cam.x, 0);
}

// Up, back to the left, down.
INSTANTIATE_TEST_SUITE_P(Directions, LeavingTheView, ::testing::Values(90.0f, 180.0f, -90.0f));

TEST_F(Run720Test, TheCameraFollowsAFlightToTheRightAndKeepsTheBallInView) {
  load();
  startPlaying();
  clearObstacles();
  tapPlayfield();
  // 180 frames of unbroken flight. The camera has to have covered more than 20 units by then, so
  // one that lags or stands still fails.
  stepSeconds(3);
  EXPECT_EQ(ui().state(), GameState9::PLAYING);
  const Vec3 cam = game().camera->transform().position();
  EXPECT_GT(cam.x, 20);
  EXPECT_EQ(cam.y, 0);
  EXPECT_LT(ballAt().x, cam.x) << "the ball runs on the left, the view ahead of it";
}

struct BestCase {
  int stored;  // -1: no key yet
  int run;
  // The larger of the stored best and the run, with a missing key counting as 0: 30 and 42 give
  // 42, -1 and 0 give 0.
  int expected;
};

class BestAtGameOver : public Run720Test, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestAtGameOver, IsStoredEvenWhenItDidNotChange) {
  const BestCase c = GetParam();
  // This has to come before load(), because the scene start reads the key and writes it back. With
  // -1 nothing is written, so the start must create the key itself.
  if (c.stored >= 0) PrefsStore::instance().setInt(kBestScoreKey, c.stored);
  load();
  ASSERT_TRUE(PrefsStore::instance().hasKey(kBestScoreKey)) << "written at scene start";
  EXPECT_EQ(PrefsStore::instance().getInt(kBestScoreKey), std::max(c.stored, 0));
  EXPECT_EQ(textAt(*world, "//MenuBestText"), "BEST " + std::to_string(std::max(c.stored, 0)));
  // Anything that happened to the key since the start: game over writes the best again.
  PrefsStore::instance().deleteKey(kBestScoreKey);

  startPlaying();
  // Set directly, so the run needs no landings to reach its score.
  score().currentScore = c.run;
  // A height of 30 is far outside the view, which ends the run within a few frames without a
  // flight.
  ball().transform().setPosition({0, 30, 0});
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 1));
  ASSERT_TRUE(PrefsStore::instance().hasKey(kBestScoreKey));
  EXPECT_EQ(PrefsStore::instance().getInt(kBestScoreKey), c.expected);
  EXPECT_EQ(textAt(*world, "//GameOverScoreText"), std::to_string(c.run));
  // A run that beat the best gets its moment: the badge, and the best rolling up from the old one.
  const bool beaten = c.run > std::max(c.stored, 0);
  // Only a strictly higher score counts: after a stored 30, a run of 30 is no new best and 42 is.
  EXPECT_EQ(score().newBest, beaten);
  GameObject* badge = world->findByPath("//NewBestBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->activeInHierarchy(), beaten);
  if (beaten) {
    step(2);
    EXPECT_LT(std::stoi(textAt(*world, "//GameOverBestText")), c.expected) << "still rolling";
  }
  // 24 more frames: by now the rolling number must have stopped exactly on the best.
  stepSeconds(0.4f);
  EXPECT_EQ(textAt(*world, "//GameOverBestText"), std::to_string(c.expected));
  EXPECT_NE(AudioManager9::instance()->newBest, nullptr) << "the chime it plays";
}

TEST_F(Run720Test, TheNewBestBadgeLeavesWithTheNextRun) {
  load();
  startPlaying();
  score().currentScore = 7;
  ball().transform().setPosition({0, 30, 0});
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 1));
  ASSERT_TRUE(world->findByPath("//NewBestBadge")->activeInHierarchy());
  // The restart brings a new ball, so ball() is valid again below. The 7 stays the best to beat,
  // as the first game over recorded it.
  tapObject("//GameOverRestartButton");
  score().currentScore = 3;
  ball().transform().setPosition({0, 30, 0});
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 1));
  EXPECT_FALSE(world->findByPath("//NewBestBadge")->activeInHierarchy()) << "3 does not beat 7";
}

// A run below the best, one equal to it, one above it, and a first run with no key that scores
// nothing.
INSTANTIATE_TEST_SUITE_P(Scores, BestAtGameOver,
                         ::testing::Values(BestCase{30, 5, 30}, BestCase{30, 30, 30}, BestCase{30, 42, 42},
                                           BestCase{-1, 0, 0}));

TEST_F(Run720Test, LeavingDuringARunDoesNotStoreItsScore) {
  load();
  startPlaying();
  score().UpdateScore(12);
  // An empty scene replaces the game in mid-run, so the run ends without passing through game
  // over. The 0 expected below is what the scene start wrote.
  world->registerScene("elsewhere", [](World&) {});
  world->loadScene("elsewhere");
  step();
  EXPECT_EQ(PrefsStore::instance().getInt(kBestScoreKey), 0);
}

TEST_F(Run720Test, RestartAfterGameOverBeginsAFreshRunAtZero) {
  load();
  startPlaying();
  score().UpdateScore(7);
  // The run is put out of order on purpose: ball in the air, camera moved by 3, score at 7. Each
  // of these must be back at its start value after the restart.
  tapPlayfield();
  game().camera->transform().setPosition({3, 0, -10});
  ball().transform().setPosition({0, 30, 0});
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 1));

  tapObject("//GameOverRestartButton");
  EXPECT_EQ(ui().state(), GameState9::PLAYING);
  EXPECT_EQ(score().currentScore, 0);
  EXPECT_EQ(textAt(*world, "//ScoreText"), "0");
  // The press on the restart button must not also count as the new ball's first jump.
  EXPECT_FALSE(game().inAir);
  EXPECT_EQ(ballAt(), Vec2(-2, 0));
  EXPECT_EQ(game().camera->transform().position(), Vec3(0, 0, -10));
  // As in load(), the obstacles get ten frames to be laid out. Exactly 7 children also shows that
  // none of the old run's obstacles are left.
  step(10);
  EXPECT_EQ(world->findByPath("//Obstacles")->transform().childCount(), 7);
  tapPlayfield();
  EXPECT_TRUE(game().inAir) << "the new ball jumps";
}

TEST_F(Run720Test, PauseFreezesTheRunAndResumeGoesOn) {
  load();
  startPlaying();
  clearObstacles();
  tapPlayfield();
  step(5);
  tapObject("//PauseButton");
  EXPECT_EQ(world->time().timeScale, 0);
  // Taken after the pause has taken hold, so the 30 frames that follow must not move the ball at
  // all.
  const Vec2 frozen = ballAt();
  step(30);
  EXPECT_EQ(ballAt(), frozen);
  tapAt({540, 300});
  EXPECT_EQ(ui().state(), GameState9::PAUSED) << "a press on the shade around the pause card is nothing";
  tapObject("//ResumeButton");
  EXPECT_EQ(world->time().timeScale, 1);
  // Ten frames are a sixth of a second. At the scene's speed, about 0.27 units in two frames, the
  // ball covers some 1.3 units, so more than 1 shows it flies on at full speed.
  step(10);
  EXPECT_GT(ballAt().x, frozen.x + 1);
}

TEST_F(Run720Test, PauseThenMainMenuThenANewRunPlaysAtNormalSpeed) {
  load();
  startPlaying();
  tapPlayfield();
  step(5);
  tapObject("//PauseButton");
  ASSERT_EQ(world->time().timeScale, 0);
  tapObject("//PauseMainMenuButton");
  EXPECT_EQ(ui().state(), GameState9::MENU);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_TRUE(world->findByPath("//MainMenu")->activeSelf());
  EXPECT_FALSE(world->findByPath("//PauseScreen")->activeSelf());
  EXPECT_EQ(ballAt(), Vec2(-2, 0)) << "a new ball waits at the start";

  // The new obstacles are laid out first and then cleared; otherwise one could stand in the way of
  // the flight measured below.
  step(10);
  clearObstacles();
  startPlaying();
  tapPlayfield();
  stepSeconds(0.5f);
  // Half a second at playerSpeed from the start at -2. The tolerance of 0.5 takes in the frames
  // the tap itself ran; a time scale left at 0 would keep the ball at -2.
  EXPECT_NEAR(ballAt().x, -2 + game().playerSpeed * 0.5f, 0.5f);
}

TEST_F(Run720Test, TheHomeControlOnTheMenuAndGameOverScreensReturnsToTheHub) {
  load();
  tapObject("//HomeButton");  // no "games_ads" here: nothing to return through, and no harm
  EXPECT_EQ(ui().state(), GameState9::MENU);

  // Added after the scene has loaded, so the control has to find the hub when it is pressed and
  // not only at scene start.
  FakeGamesAds& hub = addFakeAds();
  tapObject("//HomeButton");
  EXPECT_EQ(hub.hubReturns, 1);
  EXPECT_EQ(ui().state(), GameState9::MENU) << "a press on the home control starts no run";

  startPlaying();
  ball().transform().setPosition({0, 30, 0});
  ASSERT_TRUE(stepUntil([&] { return ui().state() == GameState9::GAMEOVER; }, 1));
  tapObject("//GameOverHomeButton");
  EXPECT_EQ(hub.hubReturns, 2);
  stepSeconds(0.3f);  // the screen has finished coming in

  // Round, 112 across, top-left inside the safe margin.
  const Rect r = world->findByPath("//GameOverHomeButton")->getComponent<ui::RectTransform>()->screenBounds();
  // y grows upwards here: the lower edge is at 1920 - 48 - 112 = 1760 and the upper one at 1872,
  // 48 below the top of the screen.
  EXPECT_EQ(r, (Rect{48, 1920 - 48 - 112, 112, 112}));
}

}  // namespace
}  // namespace zv::games::run720::testing
