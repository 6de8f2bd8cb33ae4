#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics2d_fixture.h"

namespace zv::testing2d {
namespace {

using Contacts2D = Physics2DTest;

TEST_F(Contacts2D, FallingBoxLandsOnAnEdgeWithNormalsFacingEachSide) {
  GameObject* floor = ground();
  GameObject* crate = box("crate", {0.3f, 2});
  auto* crateLog = crate->addComponent<ContactLog>();
  auto* floorLog = floor->addComponent<ContactLog>();
  run(2);

  ASSERT_EQ(crateLog->enters.size(), 1u);
  ASSERT_EQ(floorLog->enters.size(), 1u);
  const Collision2D& hit = crateLog->enters[0];
  EXPECT_EQ(hit.otherObject, floor);
  EXPECT_EQ(hit.self, crate->getComponent<Collider2D>());
  EXPECT_EQ(hit.otherRigidbody, nullptr) << "the edge has no body of its own";
  EXPECT_EQ(hit.selfRigidbody, crate->getComponent<Rigidbody2D>());
  ASSERT_EQ(hit.contactCount(), 2) << "a box face on an edge touches at both corners";
  for (const ContactPoint2D& p : hit.contacts) {
    EXPECT_NEAR(p.normal.x, 0, 1e-4f);
    EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "the crate's normal points away from the floor, up";
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    EXPECT_GE(p.point.x, 0.3f - 0.51f);
    EXPECT_LE(p.point.x, 0.3f + 0.51f);
  }
  EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "the floor comes at the falling crate from below";
  for (const ContactPoint2D& p : floorLog->enters[0].contacts) EXPECT_NEAR(p.normal.y, -1, 1e-4f);
  EXPECT_EQ(floorLog->enters[0].otherObject, crate);

  // Resting: a stay every step, nothing else.
  std::size_t before = crateLog->events.size();
  steps(10);
  EXPECT_EQ(crateLog->events.size(), before + 10);
  EXPECT_EQ(crateLog->count("stay:ground"), floorLog->count("stay:crate"));
  EXPECT_EQ(crateLog->changes(), std::vector<std::string>{"enter:ground"});
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

// Each way a touching object can leave gives the one left behind exactly one exit, at once.
TEST_F(Contacts2D, TheOtherSideHearsOneExitWhenAnObjectGoes) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject*)> leave;
  };
  const Case cases[] = {
      {"destroyed", [](World& w, GameObject* o) { w.destroy(o); }},
      {"destroyed at once", [](World& w, GameObject* o) { w.destroyImmediate(o); }},
      {"deactivated", [](World&, GameObject* o) { o->setActive(false); }},
      {"collider disabled", [](World&, GameObject* o) { o->getComponent<Collider2D>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = ground("floor");
    GameObject* crate = box("crate", {0, 0.6f});
    auto* log = crate->addComponent<ContactLog>();
    run(0.5f);
    ASSERT_EQ(log->count("enter:floor"), 1);
    c.leave(world, floor);
    world.step(0);  // a frame without a physics step: ends the frame, so destroy takes effect
    EXPECT_EQ(log->changes(), (std::vector<std::string>{"enter:floor", "exit:floor"}));
    steps(5);
    EXPECT_EQ(log->count("exit:floor"), 1);
    world.destroyImmediate(crate);
    if (GameObject* left = world.findByPath("floor")) world.destroyImmediate(left);
    world.step(0);
  }
}

TEST_F(Contacts2D, TriggerReportsABodyPassingThrough) {
  GameObject* zone = staticBox("zone", {0, 0}, {4, 1});
  zone->getComponent<Collider2D>()->setTrigger(true);
  auto* zoneLog = zone->addComponent<ContactLog>();
  GameObject* ball = world.createObject("ball");
  ball->transform().setPosition({0, 2, 0});
  ball->addComponent<Rigidbody2D>();
  ball->addComponent<CircleCollider2D>()->setRadius(0.25f);
  auto* ballLog = ball->addComponent<ContactLog>();
  run(1.5f);

  EXPECT_LT(ball->transform().position().y, -1.0f) << "a trigger does not stop anything";
  EXPECT_EQ(ballLog->changes(), (std::vector<std::string>{"trigger-enter:zone", "trigger-exit:zone"}));
  EXPECT_EQ(zoneLog->changes(), (std::vector<std::string>{"trigger-enter:ball", "trigger-exit:ball"}));
  EXPECT_GT(ballLog->count("trigger-stay:zone"), 0);
  EXPECT_TRUE(ballLog->enters.empty()) << "no collision callbacks for a trigger";
}

// Box2D never lets a kinematic body touch a static one; a kinematic trigger zone still has to see
// the static pieces it sweeps over.
TEST_F(Contacts2D, KinematicTriggerMovedByItsTransformSeesStaticColliders) {
  staticBox("piece", {3, 0});
  GameObject* zone = box("zone", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  zone->getComponent<Collider2D>()->setTrigger(true);
  auto* log = zone->addComponent<ContactLog>();
  for (int i = 0; i < 60; ++i) {
    zone->transform().translate({0.1f, 0, 0});
    world.step(kStep);
  }
  EXPECT_EQ(log->changes(), (std::vector<std::string>{"trigger-enter:piece", "trigger-exit:piece"}));
}

TEST_F(Contacts2D, KinematicBodyWithFullContactsSeesWallsItIsMovedInto) {
  staticBox("wall", {3, 0}, {1, 4});
  GameObject* bullet = box("bullet", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
  auto* log = bullet->addComponent<ContactLog>();
  auto move = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      bullet->transform().translate({0.1f, 0, 0});
      world.step(kStep);
    }
  };
  move(30);
  EXPECT_TRUE(log->events.empty()) << "solid kinematic against static: nothing by default";
  bullet->transform().setPosition({0, 0, 0});
  bullet->getComponent<Rigidbody2D>()->setUseFullKinematicContacts(true);
  move(40);
  EXPECT_EQ(log->changes(), (std::vector<std::string>{"enter:wall", "exit:wall"}));
  ASSERT_EQ(log->enters.size(), 1u);
  ASSERT_GT(log->enters[0].contactCount(), 0);
  EXPECT_NEAR(log->enters[0].contacts[0].normal.x, -1, 1e-4f) << "from the wall back towards the bullet";
  EXPECT_NEAR(bullet->transform().position().x, 4, 1e-4f) << "nothing pushed it back";
}

TEST_F(Contacts2D, RebuildingARestingColliderKeepsTheContactGoing) {
  ground();
  GameObject* crate = box("crate", {0, 0.6f});
  auto* log = crate->addComponent<ContactLog>();
  run(0.5f);
  crate->transform().setLocalScale({1.2f, 1, 1});  // fixtures rebuilt before the next step
  steps(3);
  auto* body = crate->getComponent<Rigidbody2D>();
  body->setSimulated(false);  // Box2D drops the body's contacts...
  body->setSimulated(true);   // ...and finds them again in the next step
  run(0.5f);
  EXPECT_EQ(log->changes(), std::vector<std::string>{"enter:ground"});
  EXPECT_GT(log->count("stay:ground"), 30);
}

TEST_F(Contacts2D, ChildColliderReportsToItselfAndToItsBodysObject) {
  ground();
  GameObject* cart = world.createObject("cart");
  cart->transform().setPosition({0, 1, 0});
  cart->addComponent<Rigidbody2D>();
  auto* cartLog = cart->addComponent<ContactLog>();
  GameObject* wheel = world.createObject("wheel", &cart->transform());
  wheel->transform().setLocalPosition({0, -0.5f, 0});
  wheel->addComponent<CircleCollider2D>()->setRadius(0.2f);
  auto* wheelLog = wheel->addComponent<ContactLog>();
  run(1);
  EXPECT_EQ(wheelLog->changes(), std::vector<std::string>{"enter:ground"});
  EXPECT_EQ(cartLog->changes(), std::vector<std::string>{"enter:ground"});
  EXPECT_EQ(cartLog->enters[0].self, wheel->getComponent<Collider2D>());
}

TEST_F(Contacts2D, HandlersMayRemoveWhatTheyTouch) {
  // A wide bullet hits two targets in the same step and removes each at once, then itself at the
  // end of the frame: the callbacks still queued must neither reach the removed objects nor trip
  // over them (ASan watches), and the bullet, still in the frame, hears both hits.
  struct Destroyer : Component, ContactListener2D {
    int* hits = nullptr;
    void onCollisionEnter2D(const Collision2D& c) override {
      ++*hits;
      world().destroyImmediate(c.otherObject);
      world().destroy(&gameObject());
    }
  };
  world.setSceneGravity2D({0, 0});
  GameObject* bullet = box("bullet", {0, 0}, {0.2f, 2});
  int hits = 0;
  bullet->addComponent<Destroyer>()->hits = &hits;
  bullet->getComponent<Rigidbody2D>()->setVelocity({10, 0});
  box("upper", {1, 0.6f});
  box("lower", {1, -0.6f});
  for (int i = 0; i < 25 && world.find("bullet"); ++i) world.step(kStep);
  EXPECT_EQ(world.find("bullet"), nullptr);
  EXPECT_EQ(world.find("upper"), nullptr);
  EXPECT_EQ(world.find("lower"), nullptr);
  EXPECT_EQ(hits, 2);
}

// Who hears a resting contact follows the object's components as they come and go: a listener
// added late hears the stays from the next step, and one destroyed is never called again (ASan
// would see a call on the freed component).
TEST_F(Contacts2D, ListenersAddedAndRemovedWhileTouchingAreHeardFromTheNextStep) {
  ground();
  GameObject* crate = box("crate", {0, 2});
  run(2);  // resting, with nobody listening yet
  auto* late = crate->addComponent<ContactLog>();
  steps(3);
  EXPECT_EQ(late->count("stay:ground"), 3);
  auto* second = crate->addComponent<ContactLog>();
  world.destroy(late);
  steps(4);
  EXPECT_EQ(second->count("stay:ground"), 4);
}

TEST_F(Contacts2D, SceneLoadRaisesNoExits) {
  int exits = 0;
  struct ExitCounter : Component, ContactListener2D {
    int* exits = nullptr;
    void onCollisionExit2D(const Collision2D&) override { ++*exits; }
  };
  world.registerScene("pile", [&](World& w) {
    GameObject* floor = w.createObject("floor");
    floor->addComponent<EdgeCollider2D>();
    floor->transform().setLocalScale({20, 1, 1});
    GameObject* crate = w.createObject("crate");
    crate->transform().setPosition({0, 0.6f, 0});
    crate->addComponent<Rigidbody2D>();
    crate->addComponent<BoxCollider2D>();
    crate->addComponent<ExitCounter>()->exits = &exits;
  });
  world.registerScene("empty", [](World&) {});
  world.loadScene("pile");
  run(0.5f);
  world.loadScene("empty");
  run(0.1f);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(physics.bodyCount(), 0u) << "every body of the old scene is gone";
}

}  // namespace
}  // namespace zv::testing2d
