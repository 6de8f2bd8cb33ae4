/*
 * Draws a shape or texture into a layout rect and tests points against the same outline.
 * effectiveRadius turns the shape into a corner radius that fill, outline and hit test share, so
 * they agree on the corners. Circles skip it when drawn and use half the shorter side, centred in
 * the rect.
 */
#include "platform/ui/internal/image.h"

#include <algorithm>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/shapes.h"

namespace zv::ui {

// Half the shorter side is the largest radius that fits, so a cornerRadius of 32 becomes 20 on a
// 100 x 40 rect.
float Image::effectiveRadius(const Rect& rect) const {
  const float half = 0.5f * std::min(rect.w, rect.h);
  switch (shape) {
    case Shape::Rect: return 0;
    case Shape::RoundedRect: return std::clamp(cornerRadius, 0.0f, half);
    case Shape::Pill:
    case Shape::Circle: return half;
  }
  return 0;
}

bool Image::hitTest(const Rect& rect, Vec2 p) const {
  if (!rect.contains(p)) return false;
  if (shape == Shape::Circle) {
    const Vec2 c = rect.center();
    const float r = 0.5f * std::min(rect.w, rect.h);
    return (p - c).dot(p - c) <= r * r;
  }
  if (shape == Shape::Pill || shape == Shape::RoundedRect) {
    // Outside the rounded corners' arcs is a miss.
    const float r = effectiveRadius(rect);
    // Finds the nearest point of the rect shrunk by the radius; a hit lies within one radius of
    // it. On a 100 x 40 pill at the origin, r is 20 and (5, 5) maps to (20, 20): squared distance
    // 450 exceeds 400, a miss.
    const float cx = std::clamp(p.x, rect.x + r, rect.x + rect.w - r);
    const float cy = std::clamp(p.y, rect.y + r, rect.y + rect.h - r);
    const Vec2 d = p - Vec2{cx, cy};
    // The small allowance keeps points on the straight edges, exactly one radius away, from being
    // lost to rounding.
    return d.dot(d) <= r * r + 1e-3f;
  }
  return true;
}

void Image::draw(render::DrawContext& dc, const Rect& rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const Color c = drawColor();
  if (texture) {
    Rect dst = rect;
    if (preserveAspect && texture->width() > 0 && texture->height() > 0) {
      const Vec2 pixels{float(texture->width()), float(texture->height())};
      // The smaller ratio fits both sides: a 200 x 100 texture in a 100 x 100 rect scales by 0.5
      // to 100 x 50, centred with 25 above and below.
      const float s = std::min(rect.w / pixels.x, rect.h / pixels.y);
      const Vec2 size = pixels * s;
      dst = {rect.x + (rect.w - size.x) * 0.5f, rect.y + (rect.h - size.y) * 0.5f, size.x, size.y};
    }
    dc.drawImage(*texture, dst, c);
  } else if (c.a > 0 || (gradient != Gradient::None && gradientEnd.a > 0)) {
    const Color end{gradientEnd.r * shade, gradientEnd.g * shade, gradientEnd.b * shade, gradientEnd.a};
    const float radius = shape == Shape::Circle ? 0.0f : effectiveRadius(rect);
    if (shape == Shape::Circle && gradient != Gradient::None) {
      // Shapes fill their gradient from the smallest coordinate up: in the y-up canvas the
      // bottom colour comes first.
      render::Fill fill = gradient == Gradient::Vertical ? render::Fill::vertical(end, c) : render::Fill::horizontal(c, end);
      render::TriangleBatch& batch = dc.beginGeometry();
      render::addCircle(batch, rect.center(), 0.5f * std::min(rect.w, rect.h), fill);
      dc.endGeometry();
    } else if (shape == Shape::Circle) {
      dc.fillCircle(rect.center(), 0.5f * std::min(rect.w, rect.h), c);
    } else if (gradient == Gradient::Vertical) {
      dc.fillVerticalGradient(rect, c, end, radius);
    } else {
      const render::Fill fill = gradient == Gradient::Horizontal ? render::Fill::horizontal(c, end) : render::Fill(c);
      if (radius > 0) dc.fillRoundedRect(rect, radius, fill);
      else dc.fillRect(rect, fill);
    }
  }
  // Drawn last so it stays on top, and also when the fill is fully transparent.
  if (outlineWidth > 0 && outlineColor.a > 0) {
    if (shape == Shape::Circle) dc.strokeCircle(rect.center(), 0.5f * std::min(rect.w, rect.h), outlineWidth, outlineColor);
    else dc.strokeRoundedRect(rect, effectiveRadius(rect), outlineWidth, outlineColor);
  }
}

}  // namespace zv::ui
