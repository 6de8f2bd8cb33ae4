// Oriented boxes and the separating-axis test between two of them.
#pragma once

#include <optional>

#include "platform/engine/internal/math.h"

namespace zv::physics_detail {

struct OrientedBox {
  Vec3 center;
  Vec3 axis[3];  // unit
  float half[3];
  // The box a unit cube centred at the origin becomes under the matrix (shear is ignored).
  static OrientedBox fromUnitCube(const Mat4& toWorld);
};

struct BoxOverlap {
  Vec3 normal;  // unit, from b towards a, along the axis of least penetration
  float depth;
  Vec3 point;   // roughly the middle of the overlap
};

std::optional<BoxOverlap> overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace zv::physics_detail
