#include "games/roundball/ring_layout.h"

#include <algorithm>
#include <cmath>

namespace zv::games::roundball {

int openingSpikeCount(float radius) { return static_cast<int>(radius * kFullTurnRadians * 2); }

int ringSpikeCount(int score) { return std::max(score, 0) / 3 + 5; }

int ringMaxStep(int count) { return count > 0 ? 360 / count : 360; }

float ringMinStep(float radius) { return 180.0f / (radius * kFullTurnRadians); }

std::vector<float> ringAngles(int score, float radius, const RandomRange& draw) {
  const int count = ringSpikeCount(score);
  const auto maxStep = static_cast<float>(ringMaxStep(count));
  const float minStep = ringMinStep(radius);
  // Past about 80 points the lower end overtakes maxStep; a draw above maxStep would carry the
  // last spikes past the top of the arena and onto the first ones.
  const float low = std::min(minStep + (maxStep - minStep) * 0.5f, maxStep);
  std::vector<float> angles;
  angles.reserve(static_cast<std::size_t>(count));
  float angle = 0;
  for (int i = 0; i < count; ++i) {
    angle += std::clamp(draw(low, maxStep), low, maxStep);
    angles.push_back(angle);
  }
  return angles;
}

SpikePose spikePose(float angleDegrees, float radius) {
  const float a = angleDegrees * kDegToRad;
  return {{radius * std::sin(a), radius * std::cos(a)}, 180.0f - angleDegrees};
}

Vec3 pointPosition(float r, int angleDegrees) {
  const float a = static_cast<float>(angleDegrees) * kDegToRad;
  return {r * std::sin(a), std::cos(a), 0};
}

}  // namespace zv::games::roundball
