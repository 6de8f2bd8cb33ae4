/*
 * Computes grey tiles pixel by pixel. drawSkinTexture samples shade once per pixel, and shade
 * picks a formula by pattern; wood and marble are distorted by turbulence, which adds up layers of
 * valueNoise built on hash. The results depend only on position and pattern, so a skin looks the
 * same on each run.
 */
#include "games/stack/skin_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::stack {
namespace {

constexpr float kTau = 6.2831853f;

// A repeatable hash noise in 0..1 on integer cells, smoothed between them, tiling every `period`.
float hash(int x, int y) {
  // The mixing relies on unsigned arithmetic wrapping on overflow. The result keeps 16 bits, so
  // dividing by 65535 gives 0 to 1 inclusive.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float valueNoise(float x, float y, int period) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  // Wraps cell numbers into 0..period-1 so opposite edges use the same values. The added period
  // handles negatives: with period 4, cell -1 becomes 3 and cell 4 becomes 0.
  auto at = [&](int cx, int cy) { return hash(((cx % period) + period) % period, ((cy % period) + period) % period); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = lerp(at(x0, y0), at(x0 + 1, y0), sx), bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return lerp(top, bottom, sy);
}

float turbulence(float u, float v) {
  float sum = 0, amp = 0.5f;
  // The periods are 4, 8, 16 and 32 with weights 0.5, 0.25, 0.125 and 0.0625, so the sum never
  // exceeds 0.9375. Scaling u and v by the period keeps each layer tiling.
  for (int octave = 0, period = 4; octave < 4; ++octave, period *= 2, amp *= 0.5f)
    sum += amp * valueNoise(u * float(period), v * float(period), period);
  return sum;
}

// The brightness of the pattern at (u, v) in 0..1 of the tile: from light to white, so the
// tint stays the block's colour.
float shade(SkinPattern pattern, float u, float v) {
  switch (pattern) {
    case SkinPattern::Plain: return 1;
    case SkinPattern::Stripes: return std::fmod(v * 6, 1.0f) < 0.5f ? 1.0f : 0.78f;
    case SkinPattern::Checks: return ((int(u * 4) + int(v * 4)) % 2 == 0) ? 1.0f : 0.74f;
    case SkinPattern::WoodGrain: {
      const float ring = std::sin((v * 7 + turbulence(u, v) * 2.2f) * kTau);
      return 0.8f + 0.2f * (0.5f + 0.5f * ring);
    }
    case SkinPattern::Marble: {
      // Moving u or v by 1 adds one and a half turns, which flips the sine's sign; fabs removes
      // the flip, so the edges still join.
      const float vein = std::fabs(std::sin((u + v + turbulence(u, v) * 1.6f) * kTau * 1.5f));
      return 0.72f + 0.28f * std::pow(vein, 0.35f);
    }
    case SkinPattern::Dots: {
      const float du = std::fmod(u * 4, 1.0f) - 0.5f, dv = std::fmod(v * 4, 1.0f) - 0.5f;
      return du * du + dv * dv < 0.08f ? 0.7f : 1.0f;
    }
    case SkinPattern::Gradient: return 0.7f + 0.3f * (0.5f + 0.5f * std::cos(v * kTau));
    case SkinPattern::Diagonal: return std::fmod((u + v) * 4, 1.0f) < 0.5f ? 1.0f : 0.8f;
    case SkinPattern::Bricks: {
      const float row = v * 4;
      // Odd rows start half a brick along: at u = 0, col is 0.5 instead of 0, which staggers the
      // upright joints.
      const float shift = int(row) % 2 == 0 ? 0.0f : 0.5f;
      const float col = std::fmod(u * 2 + shift, 1.0f);
      const bool mortar = std::fmod(row, 1.0f) < 0.1f || col < 0.05f;
      return mortar ? 0.7f : 0.94f + 0.06f * hash(int(u * 2 + shift), int(row));
    }
    case SkinPattern::Waves: {
      const float wave = std::sin((v * 3 + 0.12f * std::sin(u * kTau * 2)) * kTau);
      return 0.82f + 0.18f * (0.5f + 0.5f * wave);
    }
  }
  return 1;
}

}  // namespace

std::shared_ptr<Texture> drawSkinTexture(SkinPattern pattern, int size) {
  render::Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The half-pixel offset samples pixel centres, keeping u and v strictly between 0 and 1; at
      // size 64 the first sample is 0.5 / 64, about 0.008.
      const float s = std::clamp(shade(pattern, (float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)), 0.0f, 1.0f);
      const auto c = std::uint8_t(std::lround(s * 255));
      image.setPixel(x, y, {c, c, c, 255});
    }
  auto texture = Texture::create(std::move(image));
  texture->repeat = true;
  return texture;
}

}  // namespace zv::games::stack
