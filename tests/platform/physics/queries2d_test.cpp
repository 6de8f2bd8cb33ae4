/*
 * Exercises the static 2D queries (rays, points, circles and camera rays) against two fixed boxes.
 * Set-up places the boxes on separate layers, so a test can tell them apart by distance or by
 * mask. No test steps the world: the queries must reflect new colliders, trigger flags and moved
 * transforms straight away. The trigger test changes a setting on the system instance, and the
 * static calls have to follow it.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics2d_fixture.h"

namespace zv::testing2d {
namespace {

// Two crates on the x axis: "near" (layer 0) spans x 2.5..3.5, "far" (layer 1) spans 5.5..6.5.
class Queries2D : public Physics2DTest {
 protected:
  void SetUp() override {
    nearBox = staticBox("near", {3, 0});
    farBox = staticBox("far", {6, 0});
    farBox->setLayer(1);
  }
  GameObject* nearBox = nullptr;
  GameObject* farBox = nullptr;
};

TEST_F(Queries2D, RaycastFindsTheNearestWithItsSurfaceNormal) {
  RaycastHit2D hit = Physics2D::raycast({0, 0.2f}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), nearBox);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 0, 1e-5f);

  RaycastHit2D back = Physics2D::raycast({10, 0}, {-2, 0}, 5);
  ASSERT_TRUE(back) << "the direction need not be unit length";
  EXPECT_EQ(back.gameObject(), farBox);
  EXPECT_NEAR(back.normal.x, 1, 1e-5f);
  // Distances are in world units whatever the direction's length: from x = 10 to the face at 6.5
  // is 3.5, and the fraction is 3.5 / 5 = 0.7. Scaling the reach by the direction's length 2 would
  // give 0.35.
  EXPECT_NEAR(back.fraction, 3.5f / 5, 1e-4f);
}

TEST_F(Queries2D, RaycastRespectsDistanceAndLayerMask) {
  // The near face is at 2.5, just past this reach.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}, kInfiniteDistance, layerBit(1)).gameObject(), farBox);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, kInfiniteDistance, layerBit(2)));
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 1})) << "nothing above";
}

TEST_F(Queries2D, RaycastAllListsEachColliderOnceNearestFirst) {
  auto hits = Physics2D::raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject(), nearBox);
  EXPECT_EQ(hits[1].gameObject(), farBox);
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Queries2D, RayStartingInsideOrWithoutDirectionHitsWhatHoldsTheOrigin) {
  RaycastHit2D inside = Physics2D::raycast({3, 0}, {1, 0});
  EXPECT_EQ(inside.gameObject(), nearBox);
  // With the origin inside a collider there is no entry point, so the distance is 0 and the normal
  // points back against the ray.
  EXPECT_EQ(inside.distance, 0);
  EXPECT_NEAR(inside.normal.x, -1, 1e-6f);
  EXPECT_EQ(Physics2D::raycastAll({3, 0}, {1, 0}).size(), 2u);
  // A zero direction is a point test at the origin (a tap on a tile).
  EXPECT_EQ(Physics2D::raycast({6.2f, 0.1f}, {0, 0}, 1).gameObject(), farBox);
  // The point lies in the gap between the boxes. The distance of 1 does not widen the test, as
  // there is no direction to travel in.
  EXPECT_FALSE(Physics2D::raycast({4.5f, 0}, {0, 0}, 1));
}

TEST_F(Queries2D, TriggersAreHitUnlessTurnedOff) {
  nearBox->getComponent<Collider2D>()->setTrigger(true);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}).gameObject(), nearBox);
  physics.setQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}).gameObject(), farBox);
  // The setting applies to overlap queries as well as to rays.
  EXPECT_EQ(Physics2D::overlapPoint({3, 0}), nullptr);
}

TEST_F(Queries2D, OverlapsFindCollidersAtAPointAndInACircle) {
  EXPECT_EQ(Physics2D::overlapPoint({3.4f, 0.4f}), nearBox->getComponent<Collider2D>());
  EXPECT_EQ(Physics2D::overlapPoint({4.5f, 0}), nullptr);
  // The centre is 1.0 away from both boxes (edges at 3.5 and 5.5), so radius 0.9 reaches neither
  // and 1.1 reaches both.
  EXPECT_EQ(Physics2D::overlapCircle({4.5f, 0}, 0.9f), nullptr);
  EXPECT_EQ(Physics2D::overlapCircleAll({4.5f, 0}, 1.1f).size(), 2u);
  EXPECT_EQ(Physics2D::overlapCircleAll({4.5f, 0}, 1.1f, layerBit(1)).size(), 1u);
}

TEST_F(Queries2D, CameraRayMeetsCollidersInTheirOwnPlane) {
  nearBox->transform().setPosition({3, 0, 2});
  // Straight down the view axis from a camera at z = -10.
  RaycastHit2D hit = Physics2D::getRayIntersection({{3.2f, 0.1f, -10}, {0, 0, 1}});
  EXPECT_EQ(hit.gameObject(), nearBox);
  // Measured to the collider's own plane: from z = -10 to z = 2 is 12, where the plane z = 0 would
  // give 10.
  EXPECT_NEAR(hit.distance, 12, 1e-4f);
  // A slanted ray passes x = 6 at z = 0 and x = 7 at z = 2: only "far" is under it.
  RaycastHit2D slanted = Physics2D::getRayIntersection({{1, 0, -10}, {0.5f, 0, 1}});
  EXPECT_EQ(slanted.gameObject(), farBox);
  EXPECT_FALSE(Physics2D::getRayIntersection({{0, 0, -10}, {0, 0, 1}}));
  EXPECT_FALSE(Physics2D::getRayIntersection({{3, 0, -10}, {0, 0, -1}})) << "pointing away";
}

}  // namespace
}  // namespace zv::testing2d
