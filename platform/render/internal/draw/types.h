// The small value types every part of the drawing layer speaks: 8-bit colours, vertices, texture
// handles, pixel sizes and rectangles, blend modes.
#pragma once

#include <cstdint>

#include "platform/engine/internal/math.h"

namespace zv::render {

// A colour as the rasteriser stores it. The byte order (r, g, b, a) matches SDL_Color, so vertex
// arrays go to SDL without conversion.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 from(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
  Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// One corner of a triangle. Positions are in the device's drawing units (pixels unless a canvas
// mapping is set); uv runs 0..1 across the texture.
struct Vertex {
  Vec2 position;
  Rgba8 color;
  Vec2 uv;
};

enum class BlendMode : std::uint8_t {
  None,      // overwrite, alpha included
  Alpha,     // straight alpha: dst = src * a + dst * (1 - a)
  Additive,  // dst = src * a + dst (glows, particles)
  Multiply,  // dst = src * dst (shading)
};

// A texture or render target owned by one device. Generations make a stale handle (used after its
// texture was destroyed) harmless instead of drawing some other texture.
struct TextureHandle {
  std::uint32_t index = 0;       // 0 = no texture
  std::uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const TextureHandle&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// Integer rectangle in pixels, origin top-left, y down (the way images and SDL count rows).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

}  // namespace zv::render
