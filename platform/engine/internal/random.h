// The one random source of the app. Seeded once (by --seed in automation) so a run replays exactly;
// every random draw of every game goes through here.
#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/internal/math.h"

namespace zv {

class Random {
 public:
  static void seed(std::uint64_t seed);
  static void seedFromEntropy();
  // [minInclusive, maxExclusive) for integers; an empty range yields minInclusive.
  static int range(int minInclusive, int maxExclusive);
  // [min, max] for floats.
  static float range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vec2 insideUnitCircle();
  static std::mt19937_64& engine();
};

}  // namespace zv
