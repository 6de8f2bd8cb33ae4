#include "platform/physics/internal/ray3d.h"

#include <cmath>

#include "platform/engine/internal/transform.h"

namespace zv {

std::optional<RayIntersection> intersectPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal, float maxDistance) {
  Vec3 d = ray.direction.normalized();
  Vec3 n = planeNormal.normalized();
  float facing = d.dot(n);
  if (d == Vec3{} || n == Vec3{} || std::fabs(facing) < 1e-7f) return std::nullopt;
  float t = (planePoint - ray.origin).dot(n) / facing;
  if (t < 0 || t > maxDistance) return std::nullopt;
  return RayIntersection{t, ray.origin + d * t, facing > 0 ? -n : n};
}

// Slab test of the ray o + d·t against the box [lo, hi]: the entry distance in units of t and the
// face normal, or distance 0 when o is inside.
static std::optional<RayIntersection> slabs(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
  float tNear = -kInfiniteDistance, tFar = kInfiniteDistance;
  int nearAxis = -1;
  float nearSign = 0;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(ds[axis]) < 1e-12f) {
      if (os[axis] < los[axis] || os[axis] > his[axis]) return std::nullopt;
      continue;
    }
    float t1 = (los[axis] - os[axis]) / ds[axis], t2 = (his[axis] - os[axis]) / ds[axis];
    float sign = -1;  // entering through the low face: its normal points down the axis
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = axis;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar || tFar < 0) return std::nullopt;
  }
  RayIntersection hit;
  if (tNear < 0 || nearAxis < 0) {  // the origin is inside
    hit.distance = 0;
    hit.point = o;
    hit.normal = -d.normalized();
    return hit;
  }
  hit.distance = tNear;
  hit.point = o + d * tNear;
  Vec3 n{};
  (nearAxis == 0 ? n.x : nearAxis == 1 ? n.y : n.z) = nearSign;
  hit.normal = n;
  return hit;
}

std::optional<RayIntersection> intersectAabb(const Ray& ray, Vec3 boxMin, Vec3 boxMax, float maxDistance) {
  Vec3 d = ray.direction.normalized();
  if (d == Vec3{}) return std::nullopt;
  auto hit = slabs(ray.origin, d, boxMin, boxMax);
  if (!hit || hit->distance > maxDistance) return std::nullopt;
  return hit;
}

std::optional<RayIntersection> intersectBox(const Ray& ray, const Mat4& boxToWorld, Vec3 center, Vec3 size,
                                            float maxDistance) {
  Vec3 d = ray.direction.normalized();
  if (d == Vec3{}) return std::nullopt;
  Mat4 toLocal = boxToWorld.inverse();
  Vec3 o = toLocal.transformPoint(ray.origin);
  Vec3 ld = toLocal.transformDirection(d);  // a unit of world distance along the ray, in local units
  Vec3 h = Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
  auto local = slabs(o, ld, center - h, center + h);
  if (!local) return std::nullopt;
  // t along ld is world distance, since ld is the image of a world unit vector.
  float distance = local->distance;
  if (distance > maxDistance) return std::nullopt;
  RayIntersection hit;
  hit.distance = distance;
  hit.point = ray.origin + d * distance;
  if (distance == 0) {
    hit.normal = -d;
  } else {
    // Normals go through the inverse transpose; the local normal picks the face.
    Vec3 ln = local->normal;
    Vec3 wn{toLocal.at(0, 0) * ln.x + toLocal.at(1, 0) * ln.y + toLocal.at(2, 0) * ln.z,
            toLocal.at(0, 1) * ln.x + toLocal.at(1, 1) * ln.y + toLocal.at(2, 1) * ln.z,
            toLocal.at(0, 2) * ln.x + toLocal.at(1, 2) * ln.y + toLocal.at(2, 2) * ln.z};
    hit.normal = wn.normalized();
  }
  return hit;
}

std::optional<RayIntersection> intersectBox(const Ray& ray, const Transform& box, Vec3 size, Vec3 center,
                                            float maxDistance) {
  return intersectBox(ray, box.localToWorld(), center, size, maxDistance);
}

}  // namespace zv
