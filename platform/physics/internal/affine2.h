// A 2D affine map (rotation, scale, shear, translation): how a collider's local shape lands in its
// body's frame.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/math.h"

namespace zv::physics_detail {

struct Affine2 {
  // x' = a x + c y + tx,  y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 pose(Vec2 position, float degrees) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, position.x, position.y};
  }
  // The x/y part of a 3D transform, for points in its z = 0 plane.
  static Affine2 fromMat4(const Mat4& m) { return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)}; }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, -tx, -ty};
    float i = 1 / det;
    Affine2 r{d * i, -b * i, -c * i, a * i, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // The largest stretch along the two axes: what a circle's radius is scaled by.
  float maxAxisScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

  void store(float out[6]) const {
    out[0] = a, out[1] = b, out[2] = c, out[3] = d, out[4] = tx, out[5] = ty;
  }
  bool equals(const float o[6]) const { return a == o[0] && b == o[1] && c == o[2] && d == o[3] && tx == o[4] && ty == o[5]; }
  // Same map within float noise: a body turning every step must not rebuild its fixtures.
  bool near(const float o[6]) const {
    const float v[6] = {a, b, c, d, tx, ty};
    for (int i = 0; i < 6; ++i)
      if (std::fabs(v[i] - o[i]) > 1e-5f * (1 + std::fabs(o[i]))) return false;
    return true;
  }
};

}  // namespace zv::physics_detail
