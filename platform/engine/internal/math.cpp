/*
 * Does the longer colour, matrix and smoothing arithmetic for the value types. Colours pass
 * between float channels and bytes, and are clamped on the way out. Matrices act on column
 * vectors, so the right-hand factor of a product applies first; the builders start from the
 * identity of a default Mat4 and mostly fill in only what differs. smoothDamp() keeps no state:
 * the caller holds the velocity between calls.
 */
#include "platform/engine/internal/math.h"

#include <cstdio>

#include "common/hex_digit.h"

namespace zv {

using common::hexDigit;

bool Color::tryParseHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, 128/255 (about
  // 0.502), 0, 1. The caller's colour is written only once every digit has parsed.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    int hi = hexDigit(text[i * 2]), lo = hexDigit(text[i * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

Color Color::hex(std::string_view text) {
  Color c;
  return tryParseHex(text, c) ? c : Color{1, 0, 1, 1};
}

// Rounds to the nearest byte, so 0.5 gives 127.5 and then 128. The clamp holds the result to two
// hex digits, which the buffer in toHex() counts on.
static int toByte(float v) { return static_cast<int>(std::lround(clamp01(v) * 255.0f)); }

std::string Color::toHex() const {
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", toByte(r), toByte(g), toByte(b), toByte(a));
  return buf;
}

std::uint32_t Color::toRGBA8() const {
  // Red takes the highest byte whatever the machine's byte order: opaque red is 0xFF0000FF.
  return (std::uint32_t(toByte(r)) << 24) | (std::uint32_t(toByte(g)) << 16) | (std::uint32_t(toByte(b)) << 8) |
         std::uint32_t(toByte(a));
}

Color Color::lerp(const Color& a, const Color& b, float t) {
  return {zv::lerp(a.r, b.r, t), zv::lerp(a.g, b.g, t), zv::lerp(a.b, b.b, t), zv::lerp(a.a, b.a, t)};
}

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x; r.at(1, 1) = s.y; r.at(2, 2) = s.z;
  return r;
}

static Mat4 rotationAxis(int axis, float degrees) {
  Mat4 r;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  // Taking the other two axes in cyclic order keeps the turn right-handed for all three. Axis 1
  // gives a = 2 and b = 0, which puts +s at row 0, column 2.
  int a = (axis + 1) % 3, b = (axis + 2) % 3;
  r.at(a, a) = c; r.at(a, b) = -s;
  r.at(b, a) = s; r.at(b, b) = c;
  return r;
}

Mat4 Mat4::rotationEuler(Vec3 d) {
  // Applied to a vector: Z first, then X, then Y.
  return rotationAxis(1, d.y) * rotationAxis(0, d.x) * rotationAxis(2, d.z);
}

Mat4 Mat4::rotationAboutAxis(Vec3 k, float degrees) {
  // Rodrigues' formula. The axis must have length 1, or the result is no longer a pure rotation.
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

Vec3 Mat4::eulerDegrees() const {
  // R = Ry * Rx * Rz: the third column gives x and y, the first two rows z.
  Vec3 cx{at(0, 0), at(1, 0), at(2, 0)}, cy{at(0, 1), at(1, 1), at(2, 1)}, cz{at(0, 2), at(1, 2), at(2, 2)};
  cx = cx.normalized();
  cy = cy.normalized();
  cz = cz.normalized();
  // Rounding can push the value just past 1, where asin would return NaN.
  float sx = std::clamp(-cz.y, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(cz.x, cz.z);
    z = std::atan2(cx.y, cy.y);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart, so
    // z is set to 0 and y carries the whole turn.
    y = std::atan2(-cx.z, cx.x);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and then becomes 270.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

// A point is scaled first, then rotated, then moved, so the translation is not affected by the
// other two.
Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) { return translation(t) * rotationEuler(e) * scale(s); }

Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  // The view looks down -z: z = -n maps to -1 and z = -f to 1. Opposite planes must differ, or
  // these divide by zero.
  o.at(0, 0) = 2 / (r - l); o.at(1, 1) = 2 / (t - b); o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l); o.at(1, 3) = -(t + b) / (t - b); o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
  Mat4 p;
  float k = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  p.at(0, 0) = k / aspect; p.at(1, 1) = k;
  p.at(2, 2) = (f + n) / (n - f); p.at(2, 3) = 2 * f * n / (n - f);
  // Makes w equal to -z, so the divide in transformPoint() shrinks things with distance.
  p.at(3, 2) = -1; p.at(3, 3) = 0;
  return p;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).normalized();
  // up must not be parallel to the view direction: the cross product would be zero and the matrix
  // would lose an axis.
  Vec3 s = f.cross(up).normalized();
  Vec3 u = s.cross(f);
  Mat4 v;
  v.at(0, 0) = s.x; v.at(0, 1) = s.y; v.at(0, 2) = s.z;
  v.at(1, 0) = u.x; v.at(1, 1) = u.y; v.at(1, 2) = u.z;
  v.at(2, 0) = -f.x; v.at(2, 1) = -f.y; v.at(2, 2) = -f.z;
  // Moves the eye to the origin, measured along the new axes; the sign differs for f because the
  // third row holds -f.
  v.at(0, 3) = -s.dot(eye); v.at(1, 3) = -u.dot(eye); v.at(2, 3) = f.dot(eye);
  return v;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // When w is almost zero the point has no finite image, and the undivided coordinates are
  // returned.
  if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 Mat4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting; a singular matrix yields the identity.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The left half holds this matrix and the right half the identity; the steps that reduce the
      // left half to the identity turn the right half into the inverse.
      a[r][c] = at(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    // Dividing by the largest entry left in the column limits rounding error, and finds a usable
    // row when the diagonal entry is zero.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) < 1e-12f) return {};
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    float inv = 1.0f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
  return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // exp(-x) to within a fraction of a percent for the steps a frame takes.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  // From 0 towards 10 at rest, with smoothTime 0.5 and dt 0.25: omega is 4, x is 1, decay about
  // 0.368, change and temp both -10. The result is 10 - 20 * 0.368, about 2.6, and the velocity
  // about 14.7.
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 result = target + (change + temp) * decay;
  // Arriving past the target would swing back: stop on it instead.
  if ((target - current).dot(result - target) > 0) {
    result = target;
    // Leftover speed would carry the next call past the target.
    velocity = {};
  }
  return result;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // On one axis the vector version gives the scalar answer, so both share the same overshoot rule.
  Vec3 v{velocity, 0, 0};
  const float result = smoothDamp(Vec3{current, 0, 0}, Vec3{target, 0, 0}, v, smoothTime, dt).x;
  velocity = v.x;
  return result;
}

}  // namespace zv
