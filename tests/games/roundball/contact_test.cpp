// The ball's contacts through the physics world: the wall starts a new ring and shows "WallHit",
// a point is collected, a spike ends the game. And the two kicks of the launch.
#include <gtest/gtest.h>

#include "platform/physics/internal/rigidbody2d.h"
#include "tests/games/roundball/roundball_fixture.h"

namespace zv::games::roundball::testing {
namespace {

class BallContacts : public RoundBallTest {
 protected:
  Rigidbody2D& ballBody() { return *game().Ball->getComponent<Rigidbody2D>(); }
  // Sends the ball from `from` at `velocity`, with nothing else moving it.
  void throwBall(Vec2 from, Vec2 velocity) {
    Rigidbody2D& body = ballBody();
    body.setGravityScale(0);
    body.setPosition(from);
    body.setVelocity(velocity);
  }
  // Takes the ring off the wall and waits until it is gone.
  void clearRing() {
    for (Spike* s : game().ActiveSpikes) s->Hide();
    game().ActiveSpikes.clear();
    stepSeconds(0.3f);
  }
  GameObject* lent(const std::string& name) {
    for (GameObject* o : world->rootObjects())
      if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
  }
};

TEST_F(BallContacts, TheWallRingsItAgainAndShowsWhereTheBallHit) {
  startGame();
  clearRing();
  ASSERT_EQ(spikesOnArena(), 0);
  if (game().newPoint) game().newPoint->transform().setPosition({2, 0, 0});  // off the ball's way
  throwBall({0, -1.5f}, {0, -4});
  ASSERT_TRUE(stepUntil([&] { return lent("WallHit") != nullptr; }, 1)) << "no wall contact";
  GameObject* effect = lent("WallHit");
  EXPECT_LT(effect->transform().position().y, -2.0f) << "shown where the ball met the wall";
  stepSeconds(0.35f);
  EXPECT_EQ(game().ActiveSpikes.size(), 5u) << "a new ring after the bounce";
  stepSeconds(0.3f);
  EXPECT_FALSE(effect->activeSelf()) << "the effect is pooled after half a second";
  EXPECT_FALSE(game().gameOver());
}

TEST_F(BallContacts, ThePointIsCollectedOnTheWayAndASpikeEndsTheGame) {
  startGame();
  clearRing();
  GameObject* point = game().newPoint;
  ASSERT_NE(point, nullptr);
  point->transform().setPosition({0, -0.5f, 0});
  throwBall({0, 0.5f}, {0, -3});
  ASSERT_TRUE(stepUntil([&] { return game().Score == 1; }, 1)) << "the point was not collected";
  EXPECT_FALSE(point->activeSelf()) << "back in the pool";
  ASSERT_NE(game().newPoint, nullptr);
  EXPECT_NE(game().newPoint, point) << "a new point waits (the old one is in the pool)";

  // One spike straight ahead of the ball at the bottom of the wall, grown.
  game().newPoint->transform().setPosition({2, 0, 0});
  GameObject* spike = pool().GetObjectForType("spike", false);
  spike->transform().setParent(&arena());
  spike->transform().setLocalPosition({0, -2.5f, 0});
  spike->transform().setLocalEulerAngles({0, 0, 0});
  spike->transform().setLocalScale({1, 1, 1});
  arena().setLocalEulerAngles({0, 0, 0});
  throwBall({0, -1}, {0, -4});
  ASSERT_TRUE(stepUntil([&] { return game().gameOver(); }, 1)) << "the spike did not end the game";
  EXPECT_FALSE(BallController::Alive);
  EXPECT_NE(lent("Dead"), nullptr);
  step();
  EXPECT_EQ(world->findByPath("//Ball"), nullptr);
}

TEST_F(BallContacts, TheLaunchKicksTheBallDownAtOneAndTwoSeconds) {
  loadPlay();
  Rigidbody2D& body = ballBody();
  const float mass = body.mass();
  // Between kicks only gravity changes the speed; each kick adds force × step / mass at once.
  auto kickAround = [&](float at) {
    stepUntil([&] { return Time::time() >= at - 0.1; }, 3);
    const float before = body.velocity().y;
    const double t0 = Time::time();
    stepUntil([&] { return Time::time() >= at + 0.1; }, 1);
    const float gravity = world->sceneGravity2D().y * body.gravityScale() * static_cast<float>(Time::time() - t0);
    return body.velocity().y - before - gravity;
  };
  const float fixedStep = Time::fixedDeltaTime();
  EXPECT_NEAR(kickAround(1), -1 * fixedStep / mass, 0.02f);
  EXPECT_NEAR(kickAround(2), -15 * fixedStep / mass, 0.05f);
}

}  // namespace
}  // namespace zv::games::roundball::testing
