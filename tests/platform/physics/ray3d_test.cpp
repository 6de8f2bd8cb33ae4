/*
 * Checks the ray intersection functions for planes, axis-aligned boxes and boxes placed by a
 * transform. The first two run through tables of cases: each row gives a ray, whether it hits, and
 * the expected distance and normal. A result is empty on a miss, so the loops compare details only
 * after a hit. The oriented case needs a world just to obtain an object with a transform; no
 * physics system or collider takes part.
 */
#include "platform/physics/internal/ray3d.h"

#include <gtest/gtest.h>

#include "platform/engine/internal/world.h"

namespace zv {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  // Compares each component on its own, so a failure shows which axis is off.
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RayPlane, HitsInFrontOnEitherSideOnly) {
  struct Case {
    const char* name;
    Ray ray;
    Vec3 normal;
    float maxDistance;
    bool hits;
    float distance;
    Vec3 faceNormal;
  };
  const Case cases[] = {
      {"straight down onto the floor", {{1, 5, 2}, {0, -1, 0}}, {0, 1, 0}, kInfiniteDistance, true, 5, {0, 1, 0}},
      {"from below, normal faces the ray", {{0, -2, 0}, {0, 3, 0}}, {0, 1, 0}, kInfiniteDistance, true, 2, {0, -1, 0}},
      {"slanted", {{0, 4, 0}, {3, -4, 0}}, {0, 1, 0}, kInfiniteDistance, true, 5, {0, 1, 0}},
      {"plane behind the origin", {{0, 5, 0}, {0, 1, 0}}, {0, 1, 0}, kInfiniteDistance, false, 0, {}},
      {"parallel", {{0, 5, 0}, {1, 0, 0}}, {0, 1, 0}, kInfiniteDistance, false, 0, {}},
      {"beyond the maximum", {{0, 5, 0}, {0, -1, 0}}, {0, 1, 0}, 4.9f, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = intersectPlane(c.ray, {0, 0, 0}, c.normal, c.maxDistance);
    // The fatal check ends the test on a mismatch, so the lines below never read a result that
    // should have been there but is empty.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Distance is in world units even for a direction that is not unit length. The slanted ray (3,
    // -4, 0) drops 4 at 0.8 per unit, so it hits after 5 units at (3, 0, 0).
    expectNear(hit->point, c.ray.pointAt(c.distance));
    EXPECT_NEAR(hit->point.y, 0, 1e-5f);
    expectNear(hit->normal, c.faceNormal);
  }
}

TEST(RayBox, AxisAlignedFacesMissesAndInside) {
  const Vec3 lo{-1, -1, -1}, hi{1, 1, 1};
  struct Case {
    const char* name;
    Ray ray;
    bool hits;
    float distance;
    Vec3 normal;
  };
  const Case cases[] = {
      {"from +x", {{5, 0, 0}, {-1, 0, 0}}, true, 4, {1, 0, 0}},
      {"from -y", {{0.5f, -3, 0.5f}, {0, 1, 0}}, true, 2, {0, -1, 0}},
      {"from +z at a slant", {{0, -1.5f, 4}, {0, 0.6f, -0.8f}}, true, 3.75f, {0, 0, 1}},
      {"passes beside", {{5, 1.5f, 0}, {-1, 0, 0}}, false, 0, {}},
      {"points away", {{5, 0, 0}, {1, 0, 0}}, false, 0, {}},
      {"grazes parallel outside", {{-5, 2, 0}, {1, 0, 0}}, false, 0, {}},
      {"starts inside", {{0, 0, 0}, {0, 0, 1}}, true, 0, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = intersectAabb(c.ray, lo, hi);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The normal belongs to the face entered last. The slanted ray passes y = -1 after 0.83 units
    // and z = 1 after 3 / 0.8 = 3.75, so the +z face counts. A ray that starts inside gets
    // distance 0 and a normal against its direction.
    expectNear(hit->normal, c.normal);
  }
  // The same ray hits at distance 4 when unlimited, so 3.9 falls just short.
  EXPECT_FALSE(intersectAabb({{5, 0, 0}, {-1, 0, 0}}, lo, hi, 3.9f));
}

TEST(RayBox, OrientedBoxFromATransform) {
  World world;
  GameObject* o = world.createObject("block");
  o->transform().setPosition({10, 0, 0});
  o->transform().setEulerAngles({0, 45, 0});
  o->transform().setLocalScale({2, 1, 2});
  // A 2 × 1 × 2 block turned 45° about y: its corner points at -x, sqrt(2) from the centre.
  auto corner = intersectBox({{0, 0, 0}, {1, 0, 0}}, o->transform(), {1, 1, 1});
  ASSERT_TRUE(corner);
  // Half the diagonal of the 2 × 2 footprint is sqrt(2), which puts the corner about 8.59 from the
  // origin.
  EXPECT_NEAR(corner->distance, 10 - std::sqrt(2.0f), 1e-3f);
  // Off the corner's tip the ray meets a face, whose normal is diagonal.
  auto face = intersectBox({{0, 0, 0.5f}, {1, 0, 0}}, o->transform(), {1, 1, 1});
  ASSERT_TRUE(face);
  // Only magnitudes are compared here, because the sign of z depends on which way the block turns;
  // the sign of x is checked below.
  EXPECT_NEAR(std::fabs(face->normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(std::fabs(face->normal.z), std::sqrt(0.5f), 1e-3f);
  EXPECT_LT(face->normal.x, 0) << "facing back along the ray";
  // A centre offset moves the box within the object's (scaled) space.
  o->transform().setEulerAngles({0, 0, 0});
  auto shifted = intersectBox({{0, 0, 0}, {1, 0, 0}}, o->transform(), {1, 1, 1}, {-1, 0, 0});
  ASSERT_TRUE(shifted);
  // The offset of -1 is scaled by 2 and moves the centre to x = 8; half the width of 2 takes off
  // another 1, leaving 7.
  EXPECT_NEAR(shifted->distance, 10 - 2 - 1, 1e-4f);
  expectNear(shifted->point, {7, 0, 0});
  expectNear(shifted->normal, {-1, 0, 0});
}

}  // namespace
}  // namespace zv
