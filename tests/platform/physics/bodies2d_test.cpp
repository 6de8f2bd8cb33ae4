/*
 * Checks how rigid bodies move and how they stay in agreement with their objects' transforms.
 * Tests place boxes, set body properties, advance the world by single steps or by a stretch of
 * time, and compare the result with values worked out by hand. Data passes both ways: a step
 * writes the body's motion to the transform, and a transform set by game code is taken over by the
 * body. Scene gravity is set to zero wherever it would blur the number being checked.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics2d_fixture.h"

namespace zv::testing2d {
namespace {

using Bodies2D = Physics2DTest;

TEST_F(Bodies2D, ZeroSceneGravityKeepsABodyWhereItIs) {
  world.setSceneGravity2D({0, 0});
  GameObject* b = box("b", {1, 2});
  run(1);
  EXPECT_EQ(b->transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(b->getComponent<Rigidbody2D>()->velocity(), Vec2{});
}

TEST_F(Bodies2D, GravityIsReadEveryStepAndScaledPerBody) {
  GameObject* light = box("light", {0, 0});
  GameObject* floating = box("floating", {3, 0});
  floating->getComponent<Rigidbody2D>()->setGravityScale(0);
  run(0.5f);
  float fallen = -light->transform().position().y;
  // Half a second of free fall is 0.5 × 9.81 × 0.25, about 1.23 units. The wide tolerance allows
  // for the error of moving in discrete steps.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_EQ(floating->transform().position().y, 0);
  world.setSceneGravity2D({0, 0});
  // The speed gained so far is the reference: with gravity gone it must neither grow nor fade.
  Vec2 v = light->getComponent<Rigidbody2D>()->velocity();
  run(0.5f);
  EXPECT_NEAR(light->getComponent<Rigidbody2D>()->velocity().y, v.y, 1e-4f) << "no gravity: coasts";
}

TEST_F(Bodies2D, ImpulseGivesVelocityImpulseOverMass) {
  world.setSceneGravity2D({0, 0});
  // In the automatic row the 2 × 3 box weighs 6 and the mass of 1 that was set is ignored, so the
  // impulse (3, -1.5) gives a velocity of (0.5, -0.25).
  struct Case {
    float mass;
    Vec2 size;
    bool autoMass;
    float expectedMass;
  };
  // The set mass counts whatever the collider's size; automatic mass is area × density (1).
  const Case cases[] = {{1, {1, 1}, false, 1}, {4, {0.2f, 0.2f}, false, 4}, {0.5f, {3, 1}, false, 0.5f},
                        {1, {2, 3}, true, 6}};
  for (const Case& c : cases) {
    GameObject* b = box("b", {0, 0}, c.size);
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setMass(c.mass);
    rb->setUseAutoMass(c.autoMass);
    world.step(kStep);  // fixtures exist from here on
    EXPECT_NEAR(rb->mass(), c.expectedMass, 1e-4f);
    rb->addForce({3, -1.5f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 3 / c.expectedMass, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -1.5f / c.expectedMass, 1e-4f);
    // Each row starts at the same spot, so the old box has to go before the next one is made, or
    // the two would overlap and push each other.
    world.destroyImmediate(b);
  }
}

TEST_F(Bodies2D, ForceActsOverOneStep) {
  world.setSceneGravity2D({0, 0});
  auto* rb = box("b", {0, 0})->getComponent<Rigidbody2D>();
  rb->setMass(2);
  rb->addForce({10, 0});
  world.step(kStep);
  // Force over mass is 10 / 2 = 5, multiplied by the length of one step. The second step must
  // leave this unchanged, since the force is not applied again.
  EXPECT_NEAR(rb->velocity().x, 10 / 2.0f * kStep, 1e-5f);
  world.step(kStep);
  EXPECT_NEAR(rb->velocity().x, 10 / 2.0f * kStep, 1e-5f) << "a force is spent by the step it acts in";
}

TEST_F(Bodies2D, TransformMovedByGameCodeTeleportsTheBodyAndKeepsItsVelocity) {
  world.setSceneGravity2D({0, 0});
  GameObject* b = box("b", {0, 0});
  auto* rb = b->getComponent<Rigidbody2D>();
  rb->setVelocity({1, 0});
  world.step(kStep);
  b->transform().setPosition({10, 10, 5});
  b->transform().setEulerAngles({0, 0, 30});
  world.step(kStep);
  // The body first jumps to x = 10 and then moves on for one step at its old speed of 1, which
  // adds exactly kStep.
  EXPECT_NEAR(rb->position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(rb->position().y, 10, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
  EXPECT_EQ(b->transform().position().z, 5) << "depth is the transform's own";
}

TEST_F(Bodies2D, KinematicBodyFollowsItsTransformAndQueriesSeeIt) {
  GameObject* k = box("k", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  for (int i = 1; i <= 10; ++i) {
    k->transform().setPosition({i * 0.5f, 0, 0});
    world.step(kStep);
  }
  auto* rb = k->getComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 5, 1e-5f);
  EXPECT_EQ(rb->velocity(), Vec2{}) << "gravity does not move a kinematic body";
  // The query below has to pick up the new transform by itself, because no step has carried it
  // over to the body.
  k->transform().setPosition({-3, 0, 0});  // no step yet
  EXPECT_EQ(Physics2D::overlapPoint({-3, 0}), k->getComponent<Collider2D>());
}

TEST_F(Bodies2D, MovePositionPushesAlongAndRestoresTheVelocity) {
  world.setSceneGravity2D({0, 0});
  GameObject* paddle = box("paddle", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* ball = box("ball", {1.2f, 0}, {0.3f, 0.3f});
  auto* rb = paddle->getComponent<Rigidbody2D>();
  // The paddle's right side starts at 0.5 and the ball's left side at 1.05, so they meet around
  // the sixth move, when the paddle's side reaches 1.1.
  for (int i = 1; i <= 10; ++i) {
    rb->movePosition({i * 0.1f, 0});
    world.step(kStep);
    EXPECT_NEAR(paddle->transform().position().x, i * 0.1f, 1e-5f);
  }
  EXPECT_EQ(rb->velocity(), Vec2{});
  EXPECT_GT(ball->getComponent<Rigidbody2D>()->velocity().x, 1) << "the moving paddle hit the ball";
}

TEST_F(Bodies2D, TransformTurnsWithTheBody) {
  world.setSceneGravity2D({0, 0});
  GameObject* b = box("b", {0, 0});
  auto* rb = b->getComponent<Rigidbody2D>();
  // Drag would slow the spin, and the angles below count on a steady 90 degrees per second.
  rb->setAngularDrag(0);
  rb->setAngularVelocity(90);
  run(1);
  EXPECT_NEAR(b->transform().eulerAngles().z, 90, 0.1f);
  run(3.5f);
  // After 4.5 seconds the body has turned 405 degrees, which is one full turn and 45.
  EXPECT_NEAR(b->transform().eulerAngles().z, 45, 0.1f) << "kept within one turn";
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
}

TEST_F(Bodies2D, StaticAndUnsimulatedBodiesStayPut) {
  GameObject* s = box("s", {0, 0}, {1, 1}, RigidbodyType2D::Static);
  GameObject* off = box("off", {5, 0});
  off->getComponent<Rigidbody2D>()->setSimulated(false);
  run(0.5f);
  EXPECT_EQ(s->transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(off->transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(Physics2D::overlapPoint({5, 0}), nullptr) << "an unsimulated body is out of the world";
  off->getComponent<Rigidbody2D>()->setSimulated(true);
  run(0.5f);
  // Half a second of falling covers about 1.2 units, so the body has clearly rejoined the
  // simulation.
  EXPECT_LT(off->transform().position().y, -0.5f);
}

TEST_F(Bodies2D, ComponentCopiedFromATemplateTakesSettingsButNotTheBody) {
  GameObject* proto = world.createTemplate("proto");
  auto* rb = proto->addComponent<Rigidbody2D>();
  rb->setMass(3);
  rb->setGravityScale(0);
  // The velocity is set on the template and must carry over as a setting: the copy starts at x = 1
  // and reaches 3 after one second, and with a gravity scale of 0 its height stays at 1.
  rb->setVelocity({2, 0});
  proto->addComponent<CircleCollider2D>()->setRadius(0.25f);
  EXPECT_EQ(physics.bodyCount(), 0u) << "a template is never live";
  GameObject* copy = world.instantiate(*proto, {1, 1, 0}, {});
  world.instantiate(*proto, {4, 1, 0}, {});
  run(1);
  auto* body = copy->getComponent<Rigidbody2D>();
  EXPECT_NEAR(body->mass(), 3, 1e-5f);
  EXPECT_NEAR(copy->transform().position().x, 3, 1e-3f);
  EXPECT_NEAR(copy->transform().position().y, 1, 1e-5f);
  EXPECT_EQ(physics.bodyCount(), 2u) << "each copy's collider joins its own body";
}

}  // namespace
}  // namespace zv::testing2d
