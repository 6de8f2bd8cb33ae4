// Rays and the two intersections the 3D games need: against a plane and against a box. Distances
// are along the normalised ray direction, in world units.
#pragma once

#include <limits>
#include <optional>

#include "platform/engine/internal/math.h"

namespace zv {

class Transform;

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct Ray {
  Vec3 origin;
  Vec3 direction;  // need not be normalised
  Vec3 pointAt(float distance) const { return origin + direction.normalized() * distance; }
};

struct RayIntersection {
  float distance = 0;
  Vec3 point;
  Vec3 normal;  // unit normal of the surface hit, facing the side the ray came from
};

// A plane through point with the given normal (either side can be hit). No hit when the ray runs
// parallel to it or the plane lies behind the origin.
std::optional<RayIntersection> intersectPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal,
                                              float maxDistance = kInfiniteDistance);

// An axis-aligned box. A ray starting inside hits at distance 0, with the normal opposite to the ray.
std::optional<RayIntersection> intersectAabb(const Ray& ray, Vec3 boxMin, Vec3 boxMax,
                                             float maxDistance = kInfiniteDistance);

// A box of the given size centred at `center` in the space of boxToWorld (rotation, scale and
// translation all apply), as an object's box mesh or box collider is placed.
std::optional<RayIntersection> intersectBox(const Ray& ray, const Mat4& boxToWorld, Vec3 center, Vec3 size,
                                            float maxDistance = kInfiniteDistance);
std::optional<RayIntersection> intersectBox(const Ray& ray, const Transform& box, Vec3 size, Vec3 center = {},
                                            float maxDistance = kInfiniteDistance);

}  // namespace zv
