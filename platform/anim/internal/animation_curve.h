// A curve drawn through keyframes, as scenes author "ease types" and timing curves: a value per
// time, with the slope at each key given by its tangents (cubic Hermite between keys).
// Before the first key and after the last the curve holds the end values.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/anim/internal/easing.h"

namespace zv {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  // Flat at both ends, S-shaped between (the default "ease in-out" curve of scene tools).
  static AnimationCurve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static AnimationCurve constant(float value);
  // Samples an easing function at `samples` keys with matching slopes: an Ease as a curve.
  static AnimationCurve fromEase(Ease curve, int samples = 16);

  // Adds a key, keeps the keys sorted and returns its index. Tangents are kept as given.
  int addKey(Keyframe key);
  int addKey(float time, float value);  // with tangents that make the curve smooth through it
  void removeKey(int index);
  // Sets every key's tangents to the Catmull-Rom slopes of its neighbours (flat at the ends).
  void smoothTangents();
  // Sets every key's tangents so that segments are straight lines.
  void makeLinear();

  float evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return int(keys_.size()); }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace zv
