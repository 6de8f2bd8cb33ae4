/*
 * Turns linear progress into eased progress, with one formula per curve. Quad, cubic, sine and
 * back start from their In form, elastic and bounce from their Out form. The opposite form is the
 * same curve turned about its centre, 1 - f(1 - t), and InOut joins a half-size copy of each.
 * Names and enum values convert through a single table.
 */
#include "platform/anim/internal/easing.h"

#include <array>
#include <cmath>

#include "platform/engine/internal/math.h"

namespace zv {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Since n is d squared, neighbouring hops meet at 1: at t = 1 / d the first gives 1 and the second
// 0.25 + 0.75.
float outBounce(float t) {
  // Four parabolic hops of falling height, the classic piecewise form.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float outElastic(float t) {
  // The formula gives about 1.0005 at t = 1, so the ends are returned untouched.
  if (t <= 0 || t >= 1) return t;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// With inQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
float inOut(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f; }

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi * 0.5f); }
// Below zero until t reaches about 0.63, which is the pull back before the move.
float inBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float inElastic(float t) { return 1 - outElastic(1 - t); }
float inBounce(float t) { return 1 - outBounce(1 - t); }

// Must keep the order of Ease, because both lookups convert by index.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",    "OutCubic",    "InOutCubic",
    "InSine",    "OutSine",    "InOutSine",    "InBack",    "OutBack",    "InOutBack",   "InElastic",
    "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};

}  // namespace

float ease(Ease curve, float t) {
  t = clamp01(t);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return 1 - inQuad(1 - t);
    case Ease::InOutQuad: return inOut(inQuad, t);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return 1 - inCubic(1 - t);
    case Ease::InOutCubic: return inOut(inCubic, t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return 1 - inBack(1 - t);
    case Ease::InOutBack: return inOut(inBack, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic: return inOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(inBounce, t);
  }
  return t;
}

std::string_view easeName(Ease curve) { return kNames[std::size_t(curve)]; }

std::optional<Ease> easeFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[std::size_t(i)] == name) return Ease(i);
  return std::nullopt;
}

}  // namespace zv
