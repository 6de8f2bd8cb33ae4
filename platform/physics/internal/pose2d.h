// Where a body stands in the plane, as the physics world and the transform exchange it.
#pragma once

#include "platform/engine/internal/math.h"

namespace zv::physics_detail {

struct Pose2D {
  Vec2 position;
  float degrees = 0;  // in [0, 360): the transform's z rotation
  bool operator==(const Pose2D&) const = default;
};

}  // namespace zv::physics_detail
