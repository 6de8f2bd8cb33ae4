/*
 * Draws random numbers from one process-wide generator with a fixed initial seed, so runs repeat
 * the same sequence until seed or seedFromEntropy is called.
 */
#include "platform/engine/internal/random.h"

namespace zv {

namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 gen{0x5A4F52564Eull};
  return gen;
}
}  // namespace

void Random::seed(std::uint64_t s) { generator().seed(s); }

void Random::seedFromEntropy() {
  std::random_device rd;
  generator().seed((std::uint64_t(rd()) << 32) ^ rd());
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(generator());
}

float Random::value() { return range(0.0f, 1.0f); }

Vec2 Random::insideUnitCircle() {
  // Redraws points outside the circle, which keeps the accepted ones evenly spread.
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.dot(p) <= 1.0f) return p;
  }
}

std::mt19937_64& Random::engine() { return generator(); }

}  // namespace zv
