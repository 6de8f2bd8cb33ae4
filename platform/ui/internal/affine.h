// A 2D affine map for placing UI elements: p' = {a*x + c*y + tx, b*x + d*y + ty}. Elements compose
// their parents' maps with their own scale and rotation about the pivot; hit tests run the
// inverse.
#pragma once

#include <cmath>

#include "platform/engine/internal/math.h"

namespace zv::ui {

// Component-wise product (sizes times fractions).
constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise in the y-up canvas.
  static Affine rotation(float degrees) {
    const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Scale, then rotate, about `pivot`, then move by `offset`.
  static Affine aboutPivot(Vec2 pivot, Vec2 scaleBy, float degrees, Vec2 offset = {}) {
    return translation(pivot + offset) * rotation(degrees) * scale(scaleBy) * translation(-pivot);
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // This map after `o`.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // A collapsed map (scale 0) has no inverse: everything maps to a point nothing can hit.
  bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
  Affine inverse() const {
    const float det = determinant();
    if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The screen-aligned box around the mapped rect.
  Rect mapBounds(const Rect& r) const {
    const Vec2 p[4] = {apply({r.x, r.y}), apply({r.x + r.w, r.y}), apply({r.x, r.y + r.h}), apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x);
      y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The mean of the two axis scales: how much a length grows (stroke widths, drag distances).
  float averageScale() const { return 0.5f * (std::hypot(a, b) + std::hypot(c, d)); }
};

}  // namespace zv::ui
