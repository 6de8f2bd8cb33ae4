/*
 * Runs the 3D physics system in a small world and checks motion, ray queries and contact events.
 * The fixture owns the world, adds the system to it and builds boxes, to which a test adds a rigid
 * body or a log as needed. Stepping the world moves the bodies and fires the callbacks, which the
 * log component keeps in arrival order for comparison afterwards. The raycast test never steps, so
 * its queries have to see new, moved and deactivated boxes at once.
 */
#include "platform/physics/internal/physics3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

constexpr float kStep = 0.02f;

struct Log3D : Component, ContactListener3D {
  std::vector<std::string> events;
  std::vector<Collision3D> hits;
  void onTriggerEnter(GameObject& other) override { events.push_back("trigger-enter:" + other.name()); }
  void onTriggerExit(GameObject& other) override { events.push_back("trigger-exit:" + other.name()); }
  void onCollisionEnter(const Collision3D& c) override {
    events.push_back("enter:" + c.otherName());
    hits.push_back(c);
  }
};

class Physics3DTest : public ::testing::Test {
 protected:
  World world;
  Physics3D& physics = world.addSystem<Physics3D>();

  GameObject* block(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(position);
    o->addComponent<BoxCollider3D>()->setSize(size);
    return o;
  }
  void run(float seconds) {
    // The added 0.5 rounds to the nearest whole step: 2 seconds become 100 steps.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.step(kStep);
  }
};

TEST_F(Physics3DTest, FallingBodyAcceleratesKinematicOneFollowsItsTransform) {
  GameObject* piece = block("piece", {0, 10, 0});
  auto* falling = piece->addComponent<Rigidbody3D>();
  GameObject* held = block("held", {5, 10, 0});
  held->addComponent<Rigidbody3D>()->setKinematic(true);
  run(1);
  // The tolerance leaves room for step-wise integration: Euler steps of 0.02 end about 9.81 * 0.02
  // / 2 = 0.098 away from the exact fall of 4.905.
  EXPECT_NEAR(piece->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(held->transform().position(), Vec3(5, 10, 0));

  // Held again, it stops; let go, it falls from rest.
  falling->setKinematic(true);
  piece->transform().setPosition({0, 10, 0});
  run(0.5f);
  EXPECT_EQ(piece->transform().position(), Vec3(0, 10, 0));
  falling->setKinematic(false);
  world.step(kStep);
  // One step from rest gives -0.196. Had the earlier speed survived the kinematic phase, this
  // would be near -10.
  EXPECT_NEAR(falling->velocity().y, -9.81f * kStep, 1e-4f);
}

TEST_F(Physics3DTest, ForcesImpulsesAndSpin) {
  physics.setGravity({0, 0, 0});
  GameObject* o = block("o", {0, 0, 0});
  auto* rb = o->addComponent<Rigidbody3D>();
  rb->setMass(2);
  rb->addForce({4, 0, 0}, ForceMode3D::Impulse);
  // An impulse changes the velocity at once, without a step: 4 / mass 2 = 2.
  EXPECT_NEAR(rb->velocity().x, 2, 1e-6f);
  rb->addForce({0, 0, 100}, ForceMode3D::Force);
  world.step(kStep);
  // A force acts over the following step: 100 / 2 * 0.02 = 1.
  EXPECT_NEAR(rb->velocity().z, 100 / 2.0f * kStep, 1e-5f);
  rb->setVelocity({});
  // Without drag the spin stays at 90 degrees per second, so one second turns the box by 90
  // degrees.
  rb->setAngularDrag(0);
  rb->setAngularVelocity({0, 90, 0});
  run(1);
  EXPECT_NEAR(o->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(Physics3DTest, RaycastHitsTheNearestBoxThroughItsTransform) {
  GameObject* nearBlock = block("near", {0, 0, 5});
  GameObject* farBlock = block("far", {0, 0, 10}, {4, 4, 1});
  farBlock->setLayer(3);
  RaycastHit3D hit = Physics3D::raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject, nearBlock);
  // The unit box centred at z = 5 has its front face at 4.5, which is also why the maximum
  // distance of 4 below finds nothing.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  EXPECT_EQ(Physics3D::raycast({{1.5f, 0, 0}, {0, 0, 1}}).gameObject, farBlock) << "past the small one";
  EXPECT_EQ(Physics3D::raycast({{0, 0, 0}, {0, 0, 1}}, 4).collider, nullptr);
  // The mask holds one bit per layer, so bit 3 skips the nearer box on the default layer.
  EXPECT_EQ(Physics3D::raycast({{0, 0, 0}, {0, 0, 1}}, kInfiniteDistance, 1u << 3).gameObject, farBlock);
  EXPECT_EQ(Physics3D::raycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 2u);
  // This differs from the 2D raycast, which reports the collider that holds the origin at distance
  // 0.
  EXPECT_EQ(Physics3D::raycast({{0, 0, 5}, {0, 0, 1}}).gameObject, farBlock) << "a box the ray starts in is not hit";
  nearBlock->setActive(false);
  EXPECT_EQ(Physics3D::raycast({{0, 0, 0}, {0, 0, 1}}).gameObject, farBlock);
}

TEST_F(Physics3DTest, FallingBodyPassesThroughATriggerAndHitsASolidBox) {
  GameObject* zone = block("zone", {0, 5, 0}, {4, 1, 4});
  zone->getComponent<BoxCollider3D>()->setTrigger(true);
  auto* zoneLog = zone->addComponent<Log3D>();
  GameObject* floor = block("floor", {0, -2, 0}, {10, 1, 10});
  auto* floorLog = floor->addComponent<Log3D>();
  GameObject* piece = block("piece", {0, 8, 0});
  piece->addComponent<Rigidbody3D>();
  auto* pieceLog = piece->addComponent<Log3D>();
  run(2);
  // The zone spans y 4.5 to 5.5 and the floor's top is at -1.5. The piece's underside starts at
  // 7.5 and falls 9 units in about 1.35 seconds, so the 2 seconds cover all three events.
  EXPECT_EQ(pieceLog->events, (std::vector<std::string>{"trigger-enter:zone", "trigger-exit:zone", "enter:floor"}));
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger-enter:piece", "trigger-exit:piece"}));
  ASSERT_EQ(floorLog->hits.size(), 1u);
  // Each side receives the normal pointing from the other object towards itself, so the two logs
  // hold opposite signs.
  EXPECT_NEAR(pieceLog->hits[0].normal.y, 1, 1e-4f) << "from the floor towards the piece";
  EXPECT_NEAR(floorLog->hits[0].normal.y, -1, 1e-4f);
  EXPECT_LT(floorLog->hits[0].relativeVelocity.y, -5) << "the piece comes down at the floor";
}

}  // namespace
}  // namespace zv
