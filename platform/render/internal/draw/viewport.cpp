/*
 * Fits a canvas into an output at one uniform scale and answers questions about the result. The
 * factory computes the scale, offset and content rectangle once; the conversions, hit test and
 * bars only read them.
 */
#include "platform/render/internal/draw/viewport.h"

#include <algorithm>
#include <cmath>

namespace zv::render {

Viewport Viewport::letterbox(PixelSize output, Vec2 canvas) {
  Viewport v;
  v.output_ = output;
  v.canvas_ = canvas;
  if (output.empty() || canvas.x <= 0 || canvas.y <= 0) {
    v.mapping_.scale = 0;  // nothing to draw into: everything maps to nowhere
    return v;
  }
  const float scale = std::min(float(output.width) / canvas.x, float(output.height) / canvas.y);
  // Whole pixels for the content, so the bars have crisp edges and 1:1 sizes stay exact.
  const int w = std::min(output.width, int(std::lround(canvas.x * scale)));
  const int h = std::min(output.height, int(std::lround(canvas.y * scale)));
  // A 1080 x 1920 canvas in a 1920 x 1080 output gets scale 0.5625 and a content width of 607.5,
  // rounded to 608, so x is 656. An odd leftover pixel goes to the right or bottom bar.
  const int x = (output.width - w) / 2, y = (output.height - h) / 2;
  v.content_ = {x, y, w, h};
  v.mapping_ = {scale, {float(x), float(y)}};
  return v;
}

Vec2 Viewport::toCanvas(Vec2 pixels) const {
  // Avoids dividing by the zero scale that marks an empty viewport.
  if (mapping_.scale <= 0) return {};
  return {(pixels.x - mapping_.offset.x) / mapping_.scale, (pixels.y - mapping_.offset.y) / mapping_.scale};
}

bool Viewport::onCanvas(Vec2 pixel) const {
  // The far edges are exclusive, so a pixel belongs either to the content or to a bar.
  return pixel.x >= float(content_.x) && pixel.y >= float(content_.y) && pixel.x < float(content_.x + content_.w) &&
         pixel.y < float(content_.y + content_.h);
}

std::array<PixelRect, 2> Viewport::bars() const {
  const PixelRect c = content_;
  if (c.w < output_.width) {
    return {PixelRect{0, 0, c.x, output_.height}, PixelRect{c.x + c.w, 0, output_.width - c.x - c.w, output_.height}};
  }
  if (c.h < output_.height) {
    return {PixelRect{0, 0, output_.width, c.y}, PixelRect{0, c.y + c.h, output_.width, output_.height - c.y - c.h}};
  }
  return {PixelRect{}, PixelRect{}};
}

}  // namespace zv::render
