#include <gtest/gtest.h>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/particle_system.h"
#include "platform/render/internal/scene/trail_renderer.h"

namespace zv {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::seed(7); }
  ParticleSystem* makeSystem() {
    auto* p = world.createObject("fx")->addComponent<ParticleSystem>();
    p->rateOverTime = 0;
    p->bursts = {{0, 20}};
    p->startLifetime = 0.5f;
    p->duration = 1;
    return p;
  }
  World world;
};

TEST_F(ParticleTest, ABurstSpawnsOnceAndItsParticlesDieAfterTheirLifetime) {
  ParticleSystem* p = makeSystem();
  EXPECT_TRUE(p->isPlaying());  // played on enable
  p->simulate(0.1f);
  EXPECT_EQ(p->particleCount(), 20);
  p->simulate(0.3f);
  EXPECT_EQ(p->particleCount(), 20);
  p->simulate(0.15f);  // 0.55 s since the burst
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());  // until the end of its duration
  p->simulate(0.6f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, RateLoopsAndGravity) {
  ParticleSystem* p = makeSystem();
  p->bursts.clear();
  p->rateOverTime = 10;
  p->looping = true;
  p->startLifetime = 100;
  p->startSpeed = 0;
  p->gravityModifier = 1;  // the scene's 9.81 downwards
  p->play();
  for (int i = 0; i < 30; ++i) p->simulate(0.1f);  // three cycles of one second
  EXPECT_NEAR(p->particleCount(), 30, 1);
  EXPECT_TRUE(p->isEmitting());
  // The first particles have fallen for about 3 s: y = -g t^2 / 2.
  float lowest = 0;
  for (const auto& q : p->particles()) lowest = std::min(lowest, q.position.y);
  EXPECT_NEAR(lowest, -0.5f * 9.81f * 2.9f * 2.9f, 3.0f);
  p->stop();
  p->simulate(0.5f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_NEAR(p->particleCount(), 30, 1);  // stopping lets the live ones play out
  p->stop(true);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesStartWithTheStartColourAndDeactivationClearsThem) {
  ParticleSystem* p = makeSystem();
  p->startColor = Color::hex("#FF5C7A");  // the tapped piece's colour
  p->simulate(0.01f);
  ASSERT_GT(p->particleCount(), 0);
  EXPECT_EQ(p->particles().front().color, Color::hex("#FF5C7A"));
  p->gameObject().setActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  p->gameObject().setActive(true);  // a pooled effect replays when shown again
  p->simulate(0.01f);
  EXPECT_EQ(p->particleCount(), 20);
}

TEST(Trail, KeepsOnlyTheLastTimeSecondsOfPath) {
  World world;
  GameObject* ball = world.createObject("ball");
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int frame = 0; frame < 120; ++frame) {
    ball->transform().setPosition({frame * 0.2f, 0, 0});
    world.step(1.0f / 60);
    EXPECT_LE(trail->length(), 0.5f + 1e-3f);
  }
  // 0.5 s at 60 frames per second, one point per frame (each move is over the minimum distance).
  EXPECT_NEAR(trail->positionCount(), 31, 1);
  EXPECT_NEAR(trail->getPosition(0).x, (119 - 30) * 0.2f, 0.5f);
  // Resting: no new points, and the old ones age out.
  for (int frame = 0; frame < 40; ++frame) world.step(1.0f / 60);
  EXPECT_LE(trail->positionCount(), 1);
  trail->clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace zv
