/*
 * Checks the world shape a collider ends up with, given its own size and offset and the position,
 * rotation and scale of its object. Some tests compare bounds with hand-computed rectangles;
 * others let a ball or a falling body show whether the shape really is where it should be. They
 * also cover shapes that change after creation, colliders that belong to a parent's body, and
 * outlines that are concave or closed.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics2d_fixture.h"

namespace zv::testing2d {
namespace {

using Colliders2D = Physics2DTest;

// The x and y of a Rect are its lower-left corner, not its centre, so a 1 × 0.5 box around (10,
// 20) starts at (9.5, 19.75).
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-4f);
  EXPECT_NEAR(r.y, y, 1e-4f);
  EXPECT_NEAR(r.w, w, 1e-4f);
  EXPECT_NEAR(r.h, h, 1e-4f);
}

TEST_F(Colliders2D, BoxTakesTheObjectsScaleRotationAndItsOffset) {
  // The offset is scaled and turned along with the object. In the quarter turn (0.5, 0) becomes
  // (0, 0.5), so the centre is (10, 20.5) and the sides swap. In the mirrored row 0.5 × -2 moves
  // the centre to x = 9, while the width stays positive at 2, giving a left side of 8.
  struct Case {
    const char* name;
    Vec3 scale;
    float degrees;
    Vec2 offset;
    Rect expected;  // around an object at (10, 20)
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, 0, {0, 0}, {9.5f, 19.75f, 1, 0.5f}},
      {"scaled", {2, 3, 1}, 0, {0, 0}, {9, 19.25f, 2, 1.5f}},
      {"offset scales too", {2, 2, 1}, 0, {0.5f, 0}, {10, 19.5f, 2, 1}},
      {"quarter turn", {1, 1, 1}, 90, {0.5f, 0}, {9.75f, 20, 0.5f, 1}},
      {"mirrored", {-2, 1, 1}, 0, {0.5f, 0}, {8, 19.75f, 2, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = world.createObject("o");
    o->transform().setPosition({10, 20, 0});
    o->transform().setLocalScale(c.scale);
    o->transform().setEulerAngles({0, 0, c.degrees});
    auto* b = o->addComponent<BoxCollider2D>();
    b->setSize({1, 0.5f});
    b->setOffset(c.offset);
    expectRect(b->bounds(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    world.destroyImmediate(o);
  }
}

TEST_F(Colliders2D, ScaleChangedLaterReshapesTheCollider) {
  GameObject* o = staticBox("o", {0, 0});
  auto* b = o->getComponent<BoxCollider2D>();
  world.step(kStep);
  // No step follows, so both the bounds and the query have to notice the new scale themselves. The
  // point at 1.8 lies outside the old half width of 0.5 and inside the new one of 2.
  o->transform().setLocalScale({4, 1, 1});
  expectRect(b->bounds(), -2, -0.5f, 4, 1);
  EXPECT_EQ(Physics2D::overlapPoint({1.8f, 0}), b);
}

TEST_F(Colliders2D, CircleTakesTheLargerAxisScale) {
  GameObject* o = world.createObject("o");
  o->transform().setLocalScale({1, 3, 1});
  auto* c = o->addComponent<CircleCollider2D>();
  c->setRadius(0.5f);
  // The larger scale of 3 makes the radius 1.5; a circle cannot become an ellipse, so the bounds
  // are square.
  expectRect(c->bounds(), -1.5f, -1.5f, 3, 3);
}

TEST_F(Colliders2D, ZeroScaleLeavesTheShapeOutUntilItGrows) {
  // A spike growing out of the wall starts with no height.
  GameObject* spike = staticBox("spike", {0, 0});
  spike->transform().setLocalScale({1, 0, 1});
  ground("floor", -3);
  GameObject* ball = world.createObject("ball");
  ball->transform().setPosition({0, 1, 0});
  ball->addComponent<Rigidbody2D>();
  ball->addComponent<CircleCollider2D>()->setRadius(0.2f);
  auto* log = ball->addComponent<ContactLog>();
  run(1);
  EXPECT_EQ(log->count("enter:spike"), 0) << "a flat spike is passed through";
  // The floor at -3 stops the ball with its centre near -2.8, so being below -2.5 means that it
  // went right through the spike's place.
  EXPECT_LT(ball->transform().position().y, -2.5f);
  spike->transform().setLocalScale({1, 1, 1});
  ball->transform().setPosition({0, 1, 0});
  // The ball still carries the motion of its first fall, so its velocity is cleared along with the
  // move back up to make the second drop start from rest.
  ball->getComponent<Rigidbody2D>()->setVelocity({});
  run(0.5f);
  EXPECT_EQ(log->count("enter:spike"), 1);
}

TEST_F(Colliders2D, ChildColliderRidesOnItsParentsBody) {
  GameObject* cart = world.createObject("cart");
  cart->transform().setPosition({0, 5, 0});
  cart->transform().setEulerAngles({0, 0, 90});
  auto* rb = cart->addComponent<Rigidbody2D>();
  // Without a fixed rotation the off-centre box could turn the cart, and the checks on the turned
  // shape and its height would no longer hold.
  rb->setFixedRotation(true);
  GameObject* side = world.createObject("side", &cart->transform());
  side->transform().setLocalPosition({2, 0, 0});  // world (0, 7) after the turn
  auto* box = side->addComponent<BoxCollider2D>();
  box->setSize({1, 0.5f});
  world.step(kStep);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(physics.bodyCount(), 1u) << "no body of its own";
  Rect r = box->bounds();
  EXPECT_NEAR(r.center().x, 0, 1e-4f);
  EXPECT_NEAR(r.w, 0.5f, 1e-4f) << "turned with the parent";
  EXPECT_NEAR(r.h, 1, 1e-4f);
  float y0 = r.center().y;
  run(0.5f);
  EXPECT_LT(box->bounds().center().y, y0 - 0.5f) << "falls with the body";
  EXPECT_NEAR(side->transform().position().y, box->bounds().center().y, 1e-3f);

  // Without the body the collider stays where it is, as part of the static world.
  world.destroy(rb);
  // The destroyed component goes away as the frame ends, so a step is needed before the collider
  // has no body.
  world.step(kStep);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  float y1 = box->bounds().center().y;
  run(0.5f);
  EXPECT_NEAR(box->bounds().center().y, y1, 1e-5f);
}

TEST_F(Colliders2D, ConcavePolygonHasItsNotch) {
  GameObject* o = world.createObject("L");
  o->transform().setPosition({1, 1, 0});
  auto* poly = o->addComponent<PolygonCollider2D>();
  poly->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});  // an L, counter-clockwise
  // Points are given in world space while the outline is relative to the object at (1, 1): the
  // foot point is (2.5, 0.5) in the outline, the stem point (0.5, 2.5), and the last one (2, 2),
  // past both arms.
  EXPECT_TRUE(poly->overlapPoint({3.5f, 1.5f}));                       // foot
  EXPECT_TRUE(poly->overlapPoint({1.5f, 3.5f}));                       // stem
  EXPECT_FALSE(poly->overlapPoint({3, 3})) << "inside the hull, outside the L";
  expectRect(poly->bounds(), 1, 1, 3, 3);
}

TEST_F(Colliders2D, ClosedEdgeChainKeepsABallInWhicheverWayItWinds) {
  world.setSceneGravity2D({0, 0});
  // Repeating the first point at the end closes the chain; without it one side of the square would
  // be open.
  const std::vector<Vec2> clockwise = {{-2, 2}, {2, 2}, {2, -2}, {-2, -2}, {-2, 2}};
  const std::vector<Vec2> counter(clockwise.rbegin(), clockwise.rend());
  for (const auto* points : {&clockwise, &counter}) {
    GameObject* border = world.createObject("Boundary");
    border->addComponent<EdgeCollider2D>()->setPoints(*points);
    GameObject* ball = world.createObject("ball");
    auto* rb = ball->addComponent<Rigidbody2D>();
    auto* circle = ball->addComponent<CircleCollider2D>();
    circle->setRadius(0.2f);
    // Full bounce and no friction keep the starting speed of about 8.6 from draining away, so a
    // final speed above 5 separates bouncing from getting stuck.
    circle->setBounciness(1);
    circle->setFriction(0);
    rb->setVelocity({7, 5});
    run(3);
    Vec3 p = ball->transform().position();
    // In three seconds the ball would travel about 21 units sideways if nothing held it, so a
    // centre still within 2 shows that the walls did.
    EXPECT_LT(std::fabs(p.x), 2);
    EXPECT_LT(std::fabs(p.y), 2);
    EXPECT_GT(rb->velocity().length(), 5) << "bounced, not stopped";
    // Both windings reuse the same place, so the first ball and border are removed before the
    // second pair is built.
    world.destroyImmediate(ball);
    world.destroyImmediate(border);
  }
}

}  // namespace
}  // namespace zv::testing2d
