// Launches and landings: the first jump, the perfect test, sticking to a turning obstacle, coins,
// and the presses that are no launch.
#include <cmath>

#include "games/720/launch_rule.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "tests/games/720/run720_fixture.h"

namespace zv::games::run720::testing {
namespace {

constexpr float kRingSeat = 1.15f + 0.25f;  // the ring's radius plus the ball's

// Compares the length of the difference, so eps bounds both components together.
bool nearly(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }

// The ball is turned by 30 degrees to tell its own axis from the world's: the velocity must be
// about (0.866, 0.5) times the speed, where a launch along the world's x axis would give (1, 0).
TEST_F(Run720Test, TheFirstJumpGoesAlongTheBallsOwnXAxis) {
  load();
  startPlaying();
  clearObstacles();
  ball().transform().setEulerAngles({0, 0, 30});
  tapPlayfield();
  EXPECT_TRUE(game().inAir);
  const Vec2 v = ballBody().velocity();
  const float speed = game().playerSpeed;
  EXPECT_NEAR(v.x, speed * std::cos(30 * kDegToRad), 1e-3f);
  EXPECT_NEAR(v.y, speed * std::sin(30 * kDegToRad), 1e-3f);
  EXPECT_EQ(score().currentScore, 0) << "the first jump is never perfect";
}

// The angle is where the ball sits on the ring, seen from the ring's centre; a negative one puts
// it below the centre.
struct LaunchCase {
  float degreesAboveHorizontal;
  bool perfect;
};

class PerfectLaunch : public Run720Test, public ::testing::WithParamInterface<LaunchCase> {};

// A launch points from the obstacle's centre through the ball, and a perfect one is straightened
// to exactly (1, 0). At 10 degrees the direction is kept, and the flight still reaches the second
// ring: its line passes 4 * sin(10) = 0.69 from that centre, well within the 1.4 at which ball and
// ring touch. The launch pays 3 or 0 at once and the landing 1 more, hence 4 or 1.
TEST_P(PerfectLaunch, FromTheObstacleCentreWithThreePointsWhenAboutHorizontal) {
  const LaunchCase c = GetParam();
  load();
  startPlaying();
  clearObstacles();
  Obstacle& from = placeObstacle(0, {0, 0});
  Obstacle& to = placeObstacle(0, {4, 0});
  seatBall(from, c.degreesAboveHorizontal, kRingSeat);

  tapPlayfield();
  const float a = c.degreesAboveHorizontal * kDegToRad;
  const Vec2 expectedDir = c.perfect ? Vec2{1, 0} : Vec2{std::cos(a), std::sin(a)};
  EXPECT_TRUE(nearly(ball().dir, expectedDir)) << ball().dir.x << ", " << ball().dir.y;
  EXPECT_TRUE(nearly(ballBody().velocity(), expectedDir * game().playerSpeed, 1e-2f));
  EXPECT_EQ(score().currentScore, c.perfect ? 3 : 0);

  ASSERT_TRUE(stepUntil([&] { return ball().obstacleHit == &to; }, 2));
  EXPECT_EQ(score().currentScore, c.perfect ? 4 : 1) << "plus 1 for the landing";
}

// dir about (0.996, 0.087) at 5 degrees, (0.985, 0.174) at 10.
INSTANTIATE_TEST_SUITE_P(AboveTheHorizontal, PerfectLaunch,
                         ::testing::Values(LaunchCase{5, true}, LaunchCase{-5, true}, LaunchCase{10, false}));

// The inputs need not be unit vectors, which lets x and y be tested apart. A height of 0.1 is
// already outside, about 5.7 degrees for a unit vector, while (0.9, 0) fails on x alone although
// it has no height.
TEST(PerfectLaunchRule, EdgesOfTheWindow) {
  EXPECT_TRUE(isPerfectLaunch({0.995f, 0.0999f}));
  EXPECT_FALSE(isPerfectLaunch({0.995f, 0.1f}));
  EXPECT_FALSE(isPerfectLaunch({0.9f, 0.0f}));
  EXPECT_FALSE(isPerfectLaunch({-1, 0})) << "straight back is not perfect";
}

TEST_F(Run720Test, ALandingSticksTurnsWithTheObstacleTakesItsColourAndScoresOne) {
  load();
  startPlaying();
  clearObstacles();
  Obstacle& ring = placeObstacle(0, {1.5f, 0}, 90);
  tapPlayfield();
  ASSERT_TRUE(stepUntil([&] { return ball().isAttached(); }, 2));
  EXPECT_EQ(ball().obstacleHit, &ring);
  EXPECT_FALSE(game().inAir);
  EXPECT_EQ(score().currentScore, 1);
  EXPECT_EQ(ball().color(), ring.obstacleColor);
  EXPECT_EQ(ball().gameObject().getComponent<SpriteRenderer>()->color(), ring.obstacleColor);

  const Vec2 centre = ring.transform().position().xy();
  const Vec2 before = ballAt() - centre;
  stepSeconds(1);
  const Vec2 after = ballAt() - centre;
  EXPECT_NEAR(after.length(), before.length(), 0.01f) << "it stays where it landed";
  float turned = (std::atan2(after.y, after.x) - std::atan2(before.y, before.x)) * kRadToDeg;
  // atan2 jumps from 180 to -180 degrees. The ball comes from the left and lands near 180, so a
  // quarter turn can read as -90 - 180 = -270, which becomes 90 here.
  if (turned < -180) turned += 360;
  EXPECT_NEAR(turned, 90, 2) << "and turns with the obstacle";
  // The obstacle carries the attached ball round, so the body keeps no velocity of its own even
  // while its position changes.
  EXPECT_EQ(ballBody().velocity(), Vec2(0, 0));
  // A second of staying in contact must not count as further landings.
  EXPECT_EQ(score().currentScore, 1);
}

// The ball flies along y = 0 and the ring's centre lies 1.5 below, 0.1 more than the 1.4 at which
// they would touch, so the one point can only come from the coin.
TEST_F(Run720Test, ACoinOnTheWayScoresOneAndGoes) {
  load();
  startPlaying();
  clearObstacles();
  // The ring passes just under the flight, its coin (on top of its band) right in it.
  Obstacle& ring = placeObstacle(0, {2, -1.5f});
  GameObject* coin = ring.transform().find("Coin") ? &ring.transform().find("Coin")->gameObject() : nullptr;
  ASSERT_NE(coin, nullptr);
  tapPlayfield();
  ASSERT_TRUE(stepUntil([&] { return score().currentScore == 1; }, 2));
  step();
  EXPECT_EQ(ring.transform().find("Coin"), nullptr) << "the coin is removed";
  EXPECT_TRUE(game().inAir) << "a coin is no landing";
  EXPECT_FALSE(ball().isAttached());
}

TEST_F(Run720Test, PressesOnButtonsAndWhileFlyingAreNoLaunches) {
  load();
  startPlaying();
  clearObstacles();
  tapObject("//PauseButton");
  EXPECT_EQ(ui().state(), GameState9::PAUSED);
  EXPECT_FALSE(game().inAir);
  tapObject("//ResumeButton");
  EXPECT_EQ(ui().state(), GameState9::PLAYING);
  // A few steps after resuming give a wrongly accepted press time to move the ball from its start
  // at (-2, 0).
  step(5);
  EXPECT_EQ(ballAt(), Vec2(-2, 0)) << "neither press on a button launched the ball";

  tapPlayfield();
  // Without a real flight the velocity would stay at zero and the comparison below would prove
  // nothing.
  ASSERT_TRUE(game().inAir);
  const Vec2 flying = ballBody().velocity();
  tapPlayfield();
  tapPlayfield();
  EXPECT_TRUE(nearly(ballBody().velocity(), flying)) << "one jump at a time";
}

}  // namespace
}  // namespace zv::games::run720::testing
