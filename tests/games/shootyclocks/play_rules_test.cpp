// The rules of a board, played through the scene: one bullet at a time, the Endless refill, the
// special clocks' events, misses and the retry of the last shot.
#include "games/shootyclocks/level_menu.h"
#include "tests/games/shootyclocks/clocks_fixture.h"

namespace zv::games::shootyclocks::testing {
namespace {

// Puts a special clock where the arrow points now, with no other clock near it, so a shot fired at
// once hits it and nothing else.
ClockController* specialInSight(ClocksTest& t, GameManager& g, ClockType type) {
  (void)t;
  // The caller must shoot without stepping the world in between: the place is worked out from the
  // arrow as it stands now, and the arrow turns with every frame.
  ClockController* shooter = g.shootingClock();
  const Vec2 tip = shooter->tipPosition(), dir = shooter->arrowDirection();
  ClockData d;
  d.clockType = type;
  d.scale = {0.6f, 0.6f};
  // Puts the clock's centre 1.2 units from the arrow's tip, straight along its direction.
  d.position = {tip.x + dir.x * 1.2f, tip.y + dir.y * 1.2f};
  // Goes over a copy because removeClock changes the list. The shooter is spared although it may
  // stand within the 1.6 units, since it has to fire the shot.
  for (ClockController* c : std::vector<ClockController*>(g.clocks())) {
    const Vec2 at = c->data().position;
    if (c != shooter && std::hypot(at.x - d.position.x, at.y - d.position.y) < 1.6f) g.removeClock(*c);
  }
  return g.createClock(d, false);
}

using PlayRules = ClocksTest;

// The first hit takes the board from 15 clocks to 14, and each later hit must leave 14 again,
// which shows that one clock is added for the one lost.
TEST_F(PlayRules, EndlessStartsWithFifteenClocksOneShootingAndKeepsFourteenWhileHitting) {
  endless();
  EXPECT_EQ(game().clocks().size(), 15u);
  int shooters = 0;
  for (ClockController* c : game().clocks()) shooters += c->isShootingClock;
  EXPECT_EQ(shooters, 1);
  EXPECT_EQ(game().State(), GameState::Playing);
  seconds(0.4f);
  for (int shot = 0; shot < 4; ++shot) {
    ASSERT_TRUE(hitOnce()) << "shot " << shot;
    EXPECT_EQ(game().clocks().size(), 14u) << "shot " << shot;
    // The list of taken positions has to keep step with the clocks, or the two would drift apart
    // over a run of hits.
    EXPECT_EQ(game().listClockPosition.size(), 14u);
  }
  EXPECT_EQ(tovik::ScoreManager::Instance()->Score(), 4);
  EXPECT_EQ(PrefsStore::instance().getInt("ShootyClocks"), 4) << "the best is written as it rises";
}

// Tries the button again both within the same frame and one frame later, while the first bullet is
// still flying.
TEST_F(PlayRules, ShootingTwiceBeforeTheBulletLandsFiresOnce) {
  endless();
  seconds(0.4f);
  game().HandleShootButton();
  game().HandleShootButton();
  step();
  game().HandleShootButton();
  EXPECT_EQ(bullets(), 1);
}

// load has already run two frames when the first press comes, and it must be ignored and not saved
// up: no bullet shows at once. After 21 more frames a press fires.
TEST_F(PlayRules, NoShotBeforeTheOpeningGrowInIsOver) {
  endless();
  game().HandleShootButton();
  EXPECT_EQ(bullets(), 0);
  seconds(0.35f);
  game().HandleShootButton();
  EXPECT_EQ(bullets(), 1);
}

TEST_F(PlayRules, FillGridRemovesTheHitClockAndPicksTheShooterAFifthOfASecondLater) {
  quest(1);
  seconds(0.4f);
  // Made before the tip is read again below; no frame passes between this and the shot.
  ClockController* fill = specialInSight(*this, game(), ClockType::FILL_GRID);
  ClockController* shooter = game().shootingClock();
  const Vec2 tip = shooter->tipPosition();
  const Vec2 at = fill->data().position;
  // Checks the set-up itself: the clock stands 1.2 units off, so a larger distance would mean the
  // arrow had moved and the shot could go elsewhere.
  ASSERT_LT(std::hypot(at.x - tip.x, at.y - tip.y), 1.3f);
  game().HandleShootButton();
  for (int i = 0; i < 60 && bullets() > 0; ++i) step();
  ASSERT_EQ(bullets(), 0);
  // The board is counted one frame after the bullet has gone.
  step();
  const std::size_t spawnPoints = game().spawnPoints().size();
  EXPECT_EQ(game().clocks().size(), spawnPoints) << "a normal clock at every spawn point, the hit one gone";
  // Only pointer values are compared. The hit clock may already be destroyed, so it must not be
  // dereferenced here.
  for (ClockController* c : game().clocks()) EXPECT_NE(c, fill);
  EXPECT_EQ(game().shootingClock(), nullptr);
  game().HandleShootButton();
  EXPECT_EQ(bullets(), 0) << "no shooter yet: the button does nothing";
  // 19 frames, a good margin over the 12 that a fifth of a second takes.
  seconds(0.32f);
  EXPECT_NE(game().shootingClock(), nullptr);
}

TEST_F(PlayRules, SpeedEventsSetTheClocksThatExistAndLaterClocksGetRandomSpeeds) {
  struct Case {
    ClockType type;
    float expected;
  };
  // The speeds expected are the two ends of the range that random clocks draw from, so the event
  // sets the extreme and not a step up or down.
  for (Case c : {Case{ClockType::SPEED_UP, 300}, Case{ClockType::SPEED_DOWN, 50}}) {
    endless();
    seconds(0.4f);
    ClockController* special = specialInSight(*this, game(), c.type);
    game().HandleShootButton();
    for (int i = 0; i < 60 && bullets() > 0; ++i) step();
    // The struck clock becomes the shooter, which proves that the shot hit the special clock and
    // no other.
    ASSERT_EQ(game().shootingClock(), special) << int(c.type);
    for (ClockController* clock : game().clocks()) EXPECT_EQ(clock->arrowRotatingSpeed, c.expected);
    game().createRandomClock(game().spawnPoints().front());
    // New clocks are added at the end of the list.
    ClockController* newest = game().clocks().back();
    EXPECT_GE(newest->arrowRotatingSpeed, 50);
    EXPECT_LE(newest->arrowRotatingSpeed, 300);
    // The range includes both event speeds, so a random draw could equal one of them; the fixed
    // seed in SetUp makes the draw the same on each run.
    EXPECT_NE(newest->arrowRotatingSpeed, c.expected) << "a clock made after the event turns at its own speed";
  }
}

TEST_F(PlayRules, ABigBulletHitGivesFiveBigShotsAndTheSixthIsNormal) {
  endless();
  seconds(0.4f);
  ClockController* big = specialInSight(*this, game(), ClockType::BIG_BULLET);
  // This shot is fired with an ordinary bullet and only earns the big ones, so it is left out of
  // the six measured below.
  game().HandleShootButton();
  for (int i = 0; i < 60 && bullets() > 0; ++i) step();
  ASSERT_EQ(game().shootingClock(), big);
  std::vector<float> scales;
  for (int shot = 0; shot < 6; ++shot) {
    ASSERT_TRUE(shootAtAClock());
    // Read straight after firing and before any step, while the bullet is sure to exist; hitOnce
    // would return only after it had landed.
    scales.push_back(world->findObjectOfType<BulletController>()->transform().localScale().x);
    for (int i = 0; i < 120 && bullets() > 0; ++i) step();
    step();
    ASSERT_FALSE(game().gameOver) << "shot " << shot;
  }
  EXPECT_EQ(scales, (std::vector<float>{3, 3, 3, 3, 3, 1}));
}

// Each pair of cases stands just inside and just outside a limit. Top and sides allow a tenth of
// the view beyond the edge, so y 1.09 is in and 1.11 out. The bottom limit lies a tenth inside:
// 0.11 is in and 0.09 already out.
TEST_F(PlayRules, TheLowestTenthOfTheViewIsAlreadyOut) {
  const struct {
    Vec2 viewport;
    bool out;
  } cases[] = {{{0.5f, 0.5f}, false}, {{0.5f, 0.09f}, true}, {{0.5f, 0.11f}, false}, {{0.5f, 1.09f}, false},
               {{0.5f, 1.11f}, true}, {{-0.09f, 0.5f}, false}, {{-0.11f, 0.5f}, true}, {{1.11f, 0.5f}, true}};
  for (const auto& c : cases) EXPECT_EQ(BulletController::outOfView(c.viewport), c.out) << c.viewport.x << "," << c.viewport.y;
}

TEST_F(PlayRules, WallsMirrorTheBulletBackIntoTheBoard) {
  quest(1);  // no refills: the board is the two clocks below
  seconds(0.4f);
  game().walls->setActive(true);
  // Takes away level 1's own clocks, so that nothing but the pair created below can be hit.
  game().clearBoard();
  ClockData shooter;
  shooter.isShootingClock = true;
  shooter.position = {0, 0};
  ClockController* c = game().createClock(shooter, false);
  // The angle is counted from an arrow that points up, so -90 degrees turns it to the right.
  c->arrow->transform().setLocalEulerAngles({0, 0, -90});  // pointing right
  // Without this the arrow would turn on and the shot would leave at another angle.
  c->arrowRotatingSpeed = 0;
  ClockData target;
  // Lies on the side away from the shot, at the same height, so only a bullet turned back by a
  // wall can reach it.
  target.position = {-2.1f, 0};
  game().createClock(target, false);
  game().HandleShootButton();
  for (int i = 0; i < 240 && bullets() > 0; ++i) step();
  step();
  EXPECT_FALSE(game().gameOver) << "off the right wall and back to the clock on the left";
  EXPECT_TRUE(game().passLevel) << "the last clock was hit";
  EXPECT_FALSE(game().walls->activeSelf()) << "a finished board takes its walls down";
}

TEST_F(PlayRules, AMissEndsTheRunAndTheRetryPutsTheBoardBackWithTheShooter) {
  endless();
  seconds(0.4f);
  ASSERT_TRUE(hitOnce());
  const int score = tovik::ScoreManager::Instance()->Score();
  // Nothing in the arrow's way: wait for a clear line out of the board.
  ClockController* shooter = game().shootingClock();
  // The reverse of shootAtAClock: it steps on until aim finds no clock in the arrow's path, for
  // 600 frames at most.
  for (int i = 0; i < 600 && aim().clock; ++i) step();
  // Holds the arrow on the clear line just found.
  shooter->arrowRotatingSpeed = 0;
  game().HandleShootButton();
  for (int i = 0; i < 300 && !game().gameOver; ++i) step();
  ASSERT_TRUE(game().gameOver);
  // The shooter that fired is no longer among the clocks, so one is added for it.
  const std::size_t before = game().clocks().size() + 1;
  EXPECT_EQ(game().listClocksData.size(), before) << "the shooter that missed and every other clock";
  step();
  EXPECT_EQ(game().State(), GameState::GameOver);
  seconds(0.4f);
  EXPECT_TRUE(game().clocks().empty()) << "the board shrinks away";
  // Called once the board is empty, so every clock counted below comes from the saved list and not
  // from the old board.
  GameplayUI::Instance()->RetryLastShoot();
  EXPECT_EQ(game().clocks().size(), before);
  ASSERT_NE(game().shootingClock(), nullptr);
  EXPECT_FALSE(game().gameOver);
  // The saved list is used up by the retry and is filled again only by another miss.
  EXPECT_TRUE(game().listClocksData.empty());
  EXPECT_EQ(tovik::ScoreManager::Instance()->Score(), score);
  EXPECT_TRUE(GameplayUI::Instance()->shootButton->activeInHierarchy());
}

TEST_F(PlayRules, TheContinueFlagKeepsTheScoreOverAReloadAndTheHubLaunchClearsIt) {
  endless();
  seconds(0.4f);
  ASSERT_TRUE(hitOnce());
  ASSERT_TRUE(hitOnce());
  // Sets the stored flag clock_sifirlama to 1, which makes the next load of the board keep the
  // score.
  GameplayUI::Instance()->score_sifirlama();
  EXPECT_EQ(PrefsStore::instance().getInt("clock_sifirlama"), 1);
  GameplayUI::Instance()->HandleRetryButton();
  // The retry button reloads the board, so the new score can be read only after some frames.
  step(2);
  EXPECT_EQ(tovik::ScoreManager::Instance()->Score(), 2);
  // Puts the flag back to 0, and the same retry now starts from nothing.
  GameplayUI::Instance()->temizle();
  EXPECT_EQ(PrefsStore::instance().getInt("clock_sifirlama"), 0);
  GameplayUI::Instance()->HandleRetryButton();
  step(2);
  EXPECT_EQ(tovik::ScoreManager::Instance()->Score(), 0);
}

TEST_F(PlayRules, ThePausePanelHoldsTheBoardStillAndLeavingNeverKeepsItStill) {
  endless();
  seconds(0.4f);
  GameplayUI::Instance()->HandlePauseButton();
  ClockController* shooter = game().shootingClock();
  const float angle = shooter->arrow->transform().localEulerAngles().z;
  // Frames still run while paused, but game time stands still, so the angle must be exactly the
  // same and not merely close.
  seconds(0.5f);
  EXPECT_EQ(shooter->arrow->transform().localEulerAngles().z, angle);
  EXPECT_TRUE(world->findByPath("//PausePanel")->activeInHierarchy());
  GameplayUI::Instance()->HandleResumeButton();
  seconds(0.2f);
  EXPECT_NE(shooter->arrow->transform().localEulerAngles().z, angle);
  // Leaves from a paused board on purpose. The time scale belongs to the world and outlives the
  // scene, so a 0 carried over would freeze the menu.
  GameplayUI::Instance()->HandlePauseButton();
  GameplayUI::Instance()->HandleBackButton();
  step(2);
  EXPECT_EQ(world->time().timeScale, 1) << "the menu after a paused board runs";
}

TEST_F(PlayRules, TheBackKeyPausesAndResumesAndTakesAnEndedRunAndThePanelsBackAStep) {
  // One full press: the key goes down for a frame and up for a frame, so that the next call counts
  // as a new press.
  auto back = [&] {
    world->input().keyDown(Key::Back);
    step();
    world->input().keyUp(Key::Back);
    step();
  };
  endless();
  seconds(0.4f);
  back();
  EXPECT_TRUE(world->findByPath("//PausePanel")->activeInHierarchy());
  EXPECT_EQ(world->time().timeScale, 0);
  back();
  EXPECT_FALSE(world->findByPath("//PausePanel")->activeInHierarchy());
  EXPECT_EQ(world->time().timeScale, 1);
  // Ends the run by hand instead of playing a miss, then gives the game two frames to take up the
  // new state.
  game().gameOver = true;
  step(2);
  back();
  EXPECT_EQ(world->activeSceneName(), kMenuSceneName) << "after the run, back is the way to the menu";
  world->findObjectOfType<LevelSelectionUI>()->HandleLevelModeButton();
  step();
  back();
  EXPECT_FALSE(world->findByPath("//LevelScrollView")->activeInHierarchy());
  EXPECT_EQ(world->activeSceneName(), kMenuSceneName) << "the open panel closes first";
}

TEST_F(PlayRules, TheLastEntryOfEachTextListIsNeverDrawn) {
  std::set<int> drawn;
  // 400 draws over four possible values are enough to meet each of them, and index 4 must not turn
  // up at all. The texts checked below are therefore the ones that are not shown.
  for (int i = 0; i < 400; ++i) drawn.insert(GameManager::pickButLast(5));
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(GameManager::passLevelWithStarTexts.back(), "Beautiful!!!");
  EXPECT_EQ(GameManager::passLevelTexts.back(), "Not Bad!!!");
  EXPECT_EQ(GameManager::gameOverTexts.back(), "No!!!");
}

TEST_F(PlayRules, GameStateChangesAreAnnouncedWithTheOldState) {
  std::vector<std::pair<GameState, GameState>> seen;
  // Subscribed before the board loads, to catch the changes made during loading. The callback gets
  // the new state first and the old one second.
  const auto id = GameManager::GameStateChanged.subscribe([&](GameState n, GameState o) { seen.push_back({n, o}); });
  endless();
  // The event is static and the callback refers to a local vector, so a subscription left in place
  // would write to a dead object in a later test.
  GameManager::GameStateChanged.unsubscribe(id);
  // Only the last two changes are checked, since others may come before them.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2].first, GameState::Prepare);
  EXPECT_EQ(seen.back(), std::make_pair(GameState::Playing, GameState::Prepare));
}

}  // namespace
}  // namespace zv::games::shootyclocks::testing
