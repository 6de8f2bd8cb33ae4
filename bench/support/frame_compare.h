// What the frame benchmarks share: the sprite picture both sides draw, the check that two frames
// show the same picture, and timing two ways of drawing it in turn, so that machine load falls
// on both alike and their ratio stays meaningful.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/internal/draw/image.h"

namespace zv::bench {

// A soft round blob, tinted by `seed`.
inline render::Image spritePicture(int seed) {
  render::Image image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 32.0f;
      const auto a = std::uint8_t(255 * clamp01((1.0f - d) * 4.0f));
      image.setPixel(x, y, {std::uint8_t(120 + seed * 30), std::uint8_t(255 - seed * 40), std::uint8_t(d * 255), a});
    }
  return image;
}

// Pixels whose colour differs by more than `tolerance` in any channel.
inline bool pixelsDiffer(render::Rgba8 p, render::Rgba8 q, int tolerance = 2) {
  return std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance;
}

inline std::size_t differentPixels(const render::Image& a, const render::Image& b) {
  std::size_t n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += pixelsDiffer(a.pixel(x, y), b.pixel(x, y));
  return n;
}

// Times `a` and `b` in turn each iteration; reports "<nameA>_ms", "<nameB>_ms" and "ratio" (a / b).
template <class DrawA, class DrawB>
void timeInTurn(benchmark::State& state, const std::string& nameA, DrawA&& a, const std::string& nameB, DrawB&& b) {
  using clock = std::chrono::steady_clock;
  clock::duration ta{}, tb{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    a();
    const auto t1 = clock::now();
    b();
    const auto t2 = clock::now();
    ta += t1 - t0;
    tb += t2 - t1;
  }
  const double n = double(state.iterations());
  state.counters[nameA + "_ms"] = std::chrono::duration<double, std::milli>(ta).count() / n;
  state.counters[nameB + "_ms"] = std::chrono::duration<double, std::milli>(tb).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ta).count() / std::chrono::duration<double>(tb).count();
}

}  // namespace zv::bench
