/*
 * Tests two oriented boxes by comparing their extents along up to 15 axes: the face directions of
 * both and the cross products of their edges. One axis with a gap proves them apart; otherwise the
 * axis of least depth becomes the contact normal, from which the point is derived.
 */
#include "platform/physics/internal/box_overlap3d.h"

#include <cmath>
#include <limits>

namespace zv::physics_detail {

OrientedBox OrientedBox::fromUnitCube(const Mat4& m) {
  OrientedBox box;
  box.center = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  for (int i = 0; i < 3; ++i) {
    Vec3 column{m.at(0, i), m.at(1, i), m.at(2, i)};
    // A column is the image of a whole unit edge, so a length of 6 gives a half extent of 3.
    box.half[i] = column.length() * 0.5f;
    box.axis[i] = column.normalized();
  }
  return box;
}

static float extentAlong(const OrientedBox& box, Vec3 axis) {
  return box.half[0] * std::fabs(box.axis[0].dot(axis)) + box.half[1] * std::fabs(box.axis[1].dot(axis)) +
         box.half[2] * std::fabs(box.axis[2].dot(axis));
}

std::optional<BoxOverlap> overlap(const OrientedBox& a, const OrientedBox& b) {
  Vec3 between = a.center - b.center;
  Vec3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = a.axis[i];
  for (int i = 0; i < 3; ++i) axes[count++] = b.axis[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 c = a.axis[i].cross(b.axis[j]);
      if (c.length() > 1e-5f) axes[count++] = c.normalized();  // parallel edges add nothing new
    }
  BoxOverlap best{{}, std::numeric_limits<float>::infinity(), {}};
  for (int k = 0; k < count; ++k) {
    Vec3 axis = axes[k];
    // A zero axis would measure depth 0 and win with a zero normal.
    if (axis == Vec3{}) continue;
    float ra = extentAlong(a, axis), rb = extentAlong(b, axis);
    float gap = between.dot(axis);
    float depth = ra + rb - std::fabs(gap);
    // Boxes that just touch have depth 0 and still count as overlapping.
    if (depth < 0) return std::nullopt;
    if (depth < best.depth) {
      best.depth = depth;
      best.normal = gap >= 0 ? axis : -axis;
    }
  }
  // Middle of the slab where the two boxes overlap along the normal, level with their centres.
  float ra = extentAlong(a, best.normal), rb = extentAlong(b, best.normal);
  Vec3 aFace = a.center - best.normal * ra, bFace = b.center + best.normal * rb;
  Vec3 mid = (a.center + b.center) * 0.5f;
  // Half extents 1 at x = 0 and 2 at x = 2.5 put the faces at 1 and 0.5, so the point moves from
  // mid 1.25 to 0.75.
  best.point = mid + best.normal * (((aFace + bFace) * 0.5f - mid).dot(best.normal));
  return best;
}

}  // namespace zv::physics_detail
