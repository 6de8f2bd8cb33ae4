// The game's flow: the start screen, the launch and the reversals, the death, pause and restart,
// the best score and the game manager's instances.
#include "platform/engine/internal/operations.h"
#include "tests/games/spinbreakout/scene_fixture.h"

namespace zv::games::spinbreakout {
namespace {

// The fixture loads the scene and runs one frame before each test, so these are the values of a
// freshly built scene with no input. The rate of 30 is only a setting here, as the fixture steps
// the world itself at a sixtieth of a second a frame.
TEST_F(SpinBreakoutScene, TheSceneOpensOnTheStartScreenAtThirtyFramesASecond) {
  EXPECT_EQ(game().GameState(), GameStat15::Prepare);
  EXPECT_EQ(Time::targetFrameRate(), 30);
  EXPECT_TRUE(shown("Canvas/MainScreen/PlayButton"));
  EXPECT_TRUE(shown("Canvas/MainScreen/MenuButtons/HomeButton"));
  EXPECT_TRUE(shown("Canvas/MainScreen/MenuButtons/CharactersButton"));
  EXPECT_FALSE(shown("Canvas/MainScreen/PauseButton"));
  EXPECT_FALSE(shown("Canvas/MainScreen/Header/ScoreText"));
  EXPECT_FALSE(shown("Canvas/MainScreen/ResumeLayer"));
  EXPECT_FALSE(shown("CharacterScroller"));
}

TEST_F(SpinBreakoutScene, TapsBeforePlayNeitherLaunchNorTurnTheRing) {
  // StartGame is never called, so the scene stays in Prepare and both presses must go unused. The
  // ball stays a child of brickBreakout and is carried round with it.
  const TurnAround before = ring().turnDirection;
  tap();
  tap();
  EXPECT_FALSE(ring().isShoot);
  EXPECT_FALSE(ball()->canMove);
  EXPECT_EQ(ring().turnDirection, before);
  EXPECT_EQ(&ball()->transform().parent()->gameObject(), &ring().brickBreakout->gameObject()) << "still carried";
}

TEST_F(SpinBreakoutScene, TheLaunchingPressDoesNotFlipTheRingAndEveryLaterPressDoes) {
  play();
  ASSERT_EQ(game().GameState(), GameStat15::Playing);
  EXPECT_TRUE(shown("Canvas/MainScreen/PauseButton"));
  const TurnAround start = ring().turnDirection;
  // Read before the tap, while the ball still sits on the ring; the tap runs two frames, and the
  // launched ball has moved by then.
  const Vec3 ballAt = ball()->transform().position();
  tap();
  EXPECT_TRUE(ring().isShoot);
  EXPECT_TRUE(ball()->canMove);
  EXPECT_EQ(ring().turnDirection, start) << "the launch frame's press only launches";
  EXPECT_EQ(ball()->transform().parent(), nullptr);
  // Straight outwards from the ring's centre.
  const Vec3 out = ballAt.normalized();
  // Both vectors have length one, so the dot product is the cosine of the angle between them;
  // 0.999 allows about 2.6 degrees.
  EXPECT_NEAR(ball()->moveDirection.normalized().dot(out), 1.0f, 1e-3);
  tap();
  EXPECT_NE(ring().turnDirection, start);
  tap();
  EXPECT_EQ(ring().turnDirection, start);
}

TEST_F(SpinBreakoutScene, TheRingTurnsEachWayAtItsAngularSpeed) {
  CircleBreakControl& r = ring();
  const float a0 = r.alphaAngel;
  // There is no play() here, since the ring already turns behind the start screen. Adding up
  // rounded sixtieths, advance() may run a frame more than 60, which is under 2 percent of a
  // second's turn and fits the 5 percent allowed.
  advance(1.0f);
  const float turned = r.alphaAngel - a0;
  EXPECT_NEAR(turned, r.angularSpeed, r.angularSpeed * 0.05f);
  EXPECT_FLOAT_EQ(r.brickBreakout->localEulerAngles().z, r.alphaAngel);
  r.FlipDirection();
  advance(1.0f);
  // Measured from a0 and not from the flip: a second one way and a second back cancel out, and the
  // doubled tolerance covers the frame error of both stretches.
  EXPECT_NEAR(r.alphaAngel - a0, 0, r.angularSpeed * 0.1f);
}

TEST_F(SpinBreakoutScene, DeathEndsTheGameOnceAndLaterTapsDoNothing) {
  play();
  tap();
  // The launch has to come before fly(), which clears the ring's player and leaves it nothing to
  // launch.
  ASSERT_TRUE(ring().isShoot);
  int deaths = 0;
  Subscription died = PlayerControlle15::PlayerDied.scoped([&] { ++deaths; });
  // Inside the arcs, straight into the core.
  fly({0, 1.35f}, {0, -1}, 9);
  // At 9 units a second the 1.35 units to the centre take 0.15 s, about 9 frames. The limit of 120
  // only ends a run in which the ball never dies.
  for (int i = 0; i < 120 && ball(); ++i) frame();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(ball(), nullptr) << "the ball is removed";
  EXPECT_EQ(game().GameState(), GameStat15::GameOver);
  EXPECT_EQ(GameManage15::gameCount, 1);
  EXPECT_FALSE(ring().playerIsAlive);
  const TurnAround after = ring().turnDirection;
  tap();
  tap();
  EXPECT_EQ(ring().turnDirection, after) << "no reversal after the death";
  // The two taps took four frames, about 0.07 s, so the second's wait is still running; the 1.1 s
  // below takes it past its end.
  EXPECT_FALSE(shown("Canvas/MainScreen/GameOverPanel")) << "the game-over card waits a second";
  advance(1.1f);
  EXPECT_TRUE(shown("Canvas/MainScreen/GameOverPanel"));
  EXPECT_TRUE(shown("Canvas/MainScreen/GameOverPanel/GameOverCard/RestartButton"));
  EXPECT_TRUE(shown("Canvas/MainScreen/MenuButtons/HomeButton"));
  // Ending by hand now does not count a second game.
  UIManage15::Instance()->EndGame();
  EXPECT_EQ(GameManage15::gameCount, 1);
}

TEST_F(SpinBreakoutScene, EndingByHandEndsTheGameAsADeathDoes) {
  play();
  tap();
  // No collision is involved, yet the state, the game count and the removal of the ball must come
  // out as they do after a death.
  UIManage15::Instance()->EndGame();
  frame();
  EXPECT_EQ(game().GameState(), GameStat15::GameOver);
  EXPECT_EQ(GameManage15::gameCount, 1);
  EXPECT_EQ(ball(), nullptr);
  EXPECT_FALSE(ring().canClick) << "no reversals after the end";
}

TEST_F(SpinBreakoutScene, ARestartGoesStraightIntoPlayAtZeroWithTheOrderGoingOn) {
  play();
  score().AddScore(7);
  // A copy, because the order outlives the scene and the restart draws from it again; a reference
  // would compare the order with itself.
  const ContainerOrder before = BreakContainManager::order();
  ASSERT_GT(before.countCallTime, 0) << "the two spawn points each drew a container";
  // Restarting out of a pause is the harder case: time stands at scale 0, and the new scene would
  // stand still if RestartGame left it there.
  UIManage15::Instance()->PauseHandler();
  ASSERT_EQ(Time::timeScale(), 0);
  UIManage15::Instance()->RestartGame();
  EXPECT_EQ(Time::timeScale(), 1) << "a restart runs in normal time";
  advance(0.4f);
  EXPECT_EQ(game().GameState(), GameStat15::Playing) << "no start screen after a restart";
  EXPECT_FALSE(GameManage15::isRestart);
  EXPECT_EQ(score().Score(), 0);
  EXPECT_EQ(score().HighScore(), 7);
  EXPECT_FALSE(shown("Canvas/MainScreen/PlayButton"));
  EXPECT_TRUE(shown("Canvas/MainScreen/PauseButton"));
  // The new scene's two spawn points drew on from where the last game stopped.
  const ContainerOrder& after = BreakContainManager::order();
  EXPECT_EQ(after.arrayIndex, before.arrayIndex);
  // Two draws further on in the same shuffle. The last draw of a cycle sets the count back to 0
  // and shuffles afresh, so this check and the one above need a cycle with at least two draws
  // left.
  EXPECT_EQ(after.countCallTime, before.countCallTime + 2);
}

TEST_F(SpinBreakoutScene, PauseStopsTimeAndResumeStartsItAgain) {
  play();
  tap();
  UIManage15::Instance()->PauseHandler();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(shown("Canvas/MainScreen/ResumeLayer"));
  const Vec3 at = ball()->transform().position();
  const TurnAround dir = ring().turnDirection;
  tap();  // on the resume layer: not the game's
  // Frames still run, but at time scale 0 no game time passes, so the position can be compared
  // exactly.
  advance(0.5f);
  EXPECT_EQ(ball()->transform().position().x, at.x);
  EXPECT_EQ(ring().turnDirection, dir);
  UIManage15::Instance()->ResumeHandler();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(shown("Canvas/MainScreen/ResumeLayer"));
  advance(0.2f);
  EXPECT_NE(ball()->transform().position().x, at.x);
}

TEST_F(SpinBreakoutScene, TheStoredBestNeverGoesDown) {
  PrefsStore::instance().setInt("spinbreakout", 12);
  // The scene was built before 12 was stored, so the reset has to follow the write. The points
  // then run 5, below 12, and 5 + 9 = 14, a new best; after the restart a score of 1 must leave 14
  // alone.
  score().Reset();
  play();
  score().AddScore(5);
  EXPECT_EQ(PrefsStore::instance().getInt("spinbreakout"), 12);
  score().AddScore(9);
  EXPECT_EQ(PrefsStore::instance().getInt("spinbreakout"), 14);
  UIManage15::Instance()->RestartGame();
  advance(0.4f);
  EXPECT_EQ(score().Score(), 0);
  score().AddScore(1);
  EXPECT_EQ(PrefsStore::instance().getInt("spinbreakout"), 14);
  EXPECT_EQ(score().HighScore(), 14);
}

TEST_F(SpinBreakoutScene, TheNewestGameManagerWins) {
  auto* second = world->createObject("GameManage15")->addComponent<GameManage15>();
  // The new manager takes over as soon as it is added, before any frame has run; the older one is
  // looked for only after the next frame.
  EXPECT_EQ(GameManage15::Instance(), second);
  frame();
  EXPECT_EQ(world->findObjectsOfType<GameManage15>(true), std::vector<GameManage15*>{second}) << "the older one is gone";
}

TEST_F(SpinBreakoutScene, TheCharacterScreenOpensFromTheStartScreenAndCloses) {
  UIManage15::Instance()->ShowCharacterSelectionScene();
  frame();
  EXPECT_TRUE(shown("CharacterScroller"));
  EXPECT_FALSE(shown("Canvas/MainScreen"));
  UIManage15::Instance()->CloseCharacterSelectionScene();
  frame();
  EXPECT_FALSE(shown("CharacterScroller"));
  EXPECT_TRUE(shown("Canvas/MainScreen/PlayButton"));
}

TEST_F(SpinBreakoutScene, EveryBoundOperationIsInTheRegistry) {
  // Operations are looked up by name, so renaming a method would still compile and only fail here.
  // EXPECT keeps the loop going, so one run lists every missing name.
  registerOperations();
  for (const char* method : {"StartGame", "RestartGame", "PauseHandler", "ResumeHandler", "EndGame",
                             "ShowCharacterSelectionScene", "CloseCharacterSelectionScene", "GoToHub", "ToggleSound",
                             "ToggleMusic", "ButtonClickSound", "ShowSettingsUI", "HideSettingsUI"})
    EXPECT_TRUE(Operations::has("UIManage15", method)) << method;
}

}  // namespace
}  // namespace zv::games::spinbreakout
