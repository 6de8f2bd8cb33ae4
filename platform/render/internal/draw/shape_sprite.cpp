#include "platform/render/internal/draw/shape_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/polygon.h"
#include "platform/render/internal/draw/shapes.h"

namespace zv {

// A rounded rect as horizontal bands between matching points of its left and right outline. Every
// band shares whole edges with its neighbours: no T-junctions, so a turned sprite shows no cracks
// on renderers that snap vertices to pixels (the cross-and-corners layout of addRoundedRect has
// T-junctions and is meant for screen-aligned drawing). The middle band is a plain rectangle.
void addRoundedRectBands(render::TriangleBatch& out, const Rect& r, float radius, int n) {
  n = std::max(n, 1);
  radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
  if (radius <= 0) {
    render::addRect(out, r, Color::white());
    return;
  }
  const render::Rgba8 white{};
  const float left = r.x + radius, right = r.x + r.w - radius;
  const float top = r.y + r.h - radius, bottom = r.y + radius;
  std::uint32_t previousLeft = 0, previousRight = 0;
  bool first = true;
  // Rows from the top edge down: the upper arcs, then the lower arcs.
  for (int half = 0; half < 2; ++half)
    for (int k = 0; k <= n; ++k) {
      const float phi = (half == 0 ? 90.0f * float(n - k) : 90.0f * float(k)) / float(n) * kDegToRad;
      const float dx = radius * std::cos(phi), dy = radius * std::sin(phi);
      const float y = half == 0 ? top + dy : bottom - dy;
      const std::uint32_t l = out.addVertex({left - dx, y}, white);
      const std::uint32_t rr = out.addVertex({right + dx, y}, white);
      if (!first) out.addQuad(l, rr, previousRight, previousLeft);
      previousLeft = l;
      previousRight = rr;
      first = false;
    }
}

Rect ShapeSprite::localRect() const {
  if (shape == SpriteShape::Polygon) {
    if (points.empty()) return {};
    Vec2 lo = points.front(), hi = lo;
    for (Vec2 p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

int ShapeSprite::segmentsFor(float pixelsPerUnit) const {
  float radius = 0;
  float sweep = 360;
  switch (shape) {
    case SpriteShape::Circle:
    case SpriteShape::Ring:
      radius = 0.5f * std::min(std::fabs(size.x), std::fabs(size.y));
      sweep = arcToDegrees - arcFromDegrees;
      break;
    case SpriteShape::RoundedRectangle:
      radius = cornerRadius;
      sweep = 90;
      break;
    default: return 0;
  }
  return render::arcSegments(std::max(radius * pixelsPerUnit, 0.5f), sweep);
}

void ShapeSprite::tessellate(render::TriangleBatch& out, int segments, bool screenAligned) const {
  const Rect r = localRect();
  const Color white = Color::white();
  switch (shape) {
    case SpriteShape::Rectangle: render::addRect(out, r, white); break;
    case SpriteShape::RoundedRectangle:
      if (screenAligned) render::addRoundedRect(out, r, cornerRadius, white, segments);
      else addRoundedRectBands(out, r, cornerRadius, segments);
      break;
    case SpriteShape::Circle:
    case SpriteShape::Ring: {
      const float outer = 0.5f * std::min(r.w, r.h);
      const float inner = shape == SpriteShape::Ring ? std::max(0.0f, outer - ringThickness) : 0.0f;
      render::addRing(out, r.center(), inner, outer, white, arcFromDegrees, arcToDegrees, segments);
      break;
    }
    case SpriteShape::Polygon: render::addPolygon(out, points, white); break;
    case SpriteShape::Image: render::addImageQuad(out, r, uv, white); break;
  }
}

}  // namespace zv
