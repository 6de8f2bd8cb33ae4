/*
 * Builds a rotation matrix from an axis and an angle, and reads Euler angles back out of such a
 * matrix.
 */
#include "platform/physics/rotation3d.h"

#include <algorithm>
#include <cmath>

namespace zv::physics_detail {

// Rodrigues' formula; k must have length 1, or the result also scales. For k = (0, 0, 1) and 90
// degrees, c = 0 and s = 1, so the x axis turns onto y.
Mat4 rotationAboutAxis(Vec3 k, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r), t = 1 - c;
  Mat4 m;
  m.at(0, 0) = t * k.x * k.x + c;
  m.at(0, 1) = t * k.x * k.y - s * k.z;
  m.at(0, 2) = t * k.x * k.z + s * k.y;
  m.at(1, 0) = t * k.x * k.y + s * k.z;
  m.at(1, 1) = t * k.y * k.y + c;
  m.at(1, 2) = t * k.y * k.z - s * k.x;
  m.at(2, 0) = t * k.x * k.z - s * k.y;
  m.at(2, 1) = t * k.y * k.z + s * k.x;
  m.at(2, 2) = t * k.z * k.z + c;
  return m;
}

Vec3 eulerDegreesOf(const Mat4& m) {
  // R = Ry · Rx · Rz: the third column gives x and y, the first two rows z.
  Vec3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
      cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
  // Normalising the columns removes any scale, which would distort the sine taken from cz.y.
  cx = cx.normalized();
  cy = cy.normalized();
  cz = cz.normalized();
  float sx = std::clamp(-cz.y, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(cz.x, cz.z);
    z = std::atan2(cx.y, cy.y);
  } else {
    // Near x = ±90 degrees, y and z turn about the same line, so z is fixed at 0 and y takes the
    // whole turn.
    y = std::atan2(-cx.z, cx.x);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

}  // namespace zv::physics_detail
