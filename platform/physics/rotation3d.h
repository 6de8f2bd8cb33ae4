// Rotation helpers for turning a 3D body: a rotation about an axis, and Euler angles (degrees,
// applied Z then X then Y as Mat4::rotationEuler does) recovered from a rotation matrix.
#pragma once

#include "platform/engine/math.h"

namespace zv::physics_detail {

Mat4 rotationAboutAxis(Vec3 unitAxis, float degrees);
Vec3 eulerDegreesOf(const Mat4& rotation);

}  // namespace zv::physics_detail
