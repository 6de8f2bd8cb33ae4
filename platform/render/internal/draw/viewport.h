// The portrait canvas (1080 x 1920 units) letterboxed into a window or target of any size: one
// uniform scale, centred, with bars on the sides that don't fit. The canvas is y-down with its
// origin at the top-left, like the pixels it maps to; a y-up camera converts before it gets here.
#pragma once

#include <array>

#include "platform/render/internal/draw/types.h"

namespace zv::render {

inline constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

// The look's background gradient; the letterbox bars take its darker end.
inline constexpr Color kBackgroundTop{0x24 / 255.0f, 0x1B / 255.0f, 0x5C / 255.0f, 1.0f};
inline constexpr Color kBackgroundBottom{0x12 / 255.0f, 0x0E / 255.0f, 0x33 / 255.0f, 1.0f};
inline constexpr Color kLetterboxColor = kBackgroundBottom;

// pixels = units * scale + offset: what the device applies to everything drawn through it.
struct CanvasMapping {
  float scale = 1;
  Vec2 offset;
  constexpr bool operator==(const CanvasMapping&) const = default;
  constexpr Vec2 apply(Vec2 units) const { return {units.x * scale + offset.x, units.y * scale + offset.y}; }
};

class Viewport {
 public:
  Viewport() = default;
  // scale = min(w / canvas.w, h / canvas.h); the content is centred on whole pixels.
  static Viewport letterbox(PixelSize output, Vec2 canvas = kCanvasSize);

  PixelSize output() const { return output_; }
  Vec2 canvas() const { return canvas_; }
  float scale() const { return mapping_.scale; }
  const CanvasMapping& mapping() const { return mapping_; }

  Vec2 toPixels(Vec2 units) const { return mapping_.apply(units); }
  Vec2 toCanvas(Vec2 pixels) const;
  float lengthToPixels(float units) const { return units * mapping_.scale; }
  float lengthToCanvas(float pixels) const { return mapping_.scale > 0 ? pixels / mapping_.scale : 0.0f; }

  // Where the canvas lands, in pixels, and whether a pixel falls on it (not on a bar).
  PixelRect content() const { return content_; }
  bool onCanvas(Vec2 pixel) const;
  // The two bars (left/right or top/bottom); both empty when the aspect ratios match.
  std::array<PixelRect, 2> bars() const;

 private:
  PixelSize output_;
  Vec2 canvas_ = kCanvasSize;
  CanvasMapping mapping_;
  PixelRect content_;
};

}  // namespace zv::render
