/*
 * Builds curves from keys with tangents and evaluates them by cubic Hermite interpolation. The
 * factories and the tangent methods differ just in the slopes they store; evaluate() does the same
 * work for them all. It finds its segment by binary search, so whatever changes the keys must keep
 * them sorted by time.
 */
#include "platform/anim/internal/animation_curve.h"

#include <algorithm>

namespace zv {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // The slope is what makes the cubic a straight line: (0, 0) to (2, 1) stores 0.5 at both keys.
  // Equal times get 0 instead of a division by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

// One key is enough, since evaluate() holds the end values on both sides of it.
AnimationCurve AnimationCurve::constant(float value) { return {{0, value, 0, 0}}; }

AnimationCurve AnimationCurve::fromEase(Ease curve, int samples) {
  AnimationCurve c;
  // At least two keys, because the step divides by samples - 1. Five samples give t = 0, 0.25,
  // 0.5, 0.75 and 1.
  samples = std::max(samples, 2);
  const float h = 1e-3f;
  for (int i = 0; i < samples; ++i) {
    const float t = float(i) / float(samples - 1);
    // One-sided slopes at the ends and at kinks (bounce) keep each segment honest.
    const float before = t - h >= 0 ? (ease(curve, t) - ease(curve, t - h)) / h : (ease(curve, t + h) - ease(curve, t)) / h;
    const float after = t + h <= 1 ? (ease(curve, t + h) - ease(curve, t)) / h : before;
    c.keys_.push_back({t, ease(curve, t), before, after});
  }
  return c;
}

int AnimationCurve::addKey(Keyframe key) {
  // Inserts after keys of the same time. The returned index holds until the next insertion or
  // removal before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return int(keys_.insert(it, key) - keys_.begin());
}

int AnimationCurve::addKey(float time, float value) {
  const int index = addKey(Keyframe{time, value, 0, 0});
  // Catmull-Rom slope for this key only, so existing keys keep their authored shape.
  const auto i = std::size_t(index);
  // A new first or last key lacks a neighbour and keeps flat tangents. Adding (1, 3) between (0,
  // 0) and (2, 4) gives slope (4 - 0) / (2 - 0) = 2.
  if (i > 0 && i + 1 < keys_.size()) {
    const Keyframe &a = keys_[i - 1], &b = keys_[i + 1];
    const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
  return index;
}

void AnimationCurve::removeKey(int index) {
  // An index out of range is ignored.
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::smoothTangents() {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    float slope = 0;
    if (i > 0 && i + 1 < keys_.size()) {
      const Keyframe &a = keys_[i - 1], &b = keys_[i + 1];
      // Reads times and values but no tangents, so overwriting tangents during the loop does not
      // affect later keys.
      slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

void AnimationCurve::makeLinear() {
  for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
    Keyframe &a = keys_[i], &b = keys_[i + 1];
    const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    // Each segment sets its own two ends, so an inner key may get different slopes in and out,
    // which makes a corner. The first key's inTangent and the last key's outTangent stay as they
    // were; evaluate() does not read them.
    a.outTangent = slope;
    b.inTangent = slope;
  }
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The time is strictly between the end keys here, so `it` is neither the first key nor the end.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis; tangents are slopes per unit time, hence the scale by dt.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Check at s = 0.25 from (0, 0) to (1, 1): h01 is 0.15625, the result with flat tangents. With
  // both slopes 1, h10 = 0.140625 and h11 = -0.046875 bring it to 0.25, the straight line.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace zv
