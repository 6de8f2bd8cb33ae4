// Small vector and transform helpers of the block game.
#pragma once

#include "platform/engine/engine.h"

namespace zv {
class Transform;
}

namespace zv::games::stack {

struct VectorHelper {
  static Vec3 GetXVector(Vec3 v) { return {v.x, 0, 0}; }
  static Vec3 GetZVector(Vec3 v) { return {0, 0, v.z}; }
  // v with component `coord` (0 = x, 1 = y, 2 = z) replaced by `value`; any other coord leaves v.
  static Vec3 GetVectorWith(int coord, Vec3 v, float value) {
    if (coord == 0) v.x = value;
    else if (coord == 1) v.y = value;
    else if (coord == 2) v.z = value;
    return v;
  }
  static float Component(Vec3 v, int coord) { return coord == 0 ? v.x : coord == 1 ? v.y : v.z; }
  // Position, rotation and local scale of `from` onto `to`.
  static void CopyTransformProperties(Transform& to, const Transform& from);
};

}  // namespace zv::games::stack
