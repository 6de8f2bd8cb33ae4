#include "platform/render/internal/draw/shapes.h"

#include <algorithm>
#include <cmath>

namespace zv::render {

namespace {

constexpr float kArcTolerance = 0.35f;  // units a chord may sag below the true arc
constexpr float kFullTurn = 360.0f;

Rgba8 solid(const Fill& fill) { return Rgba8::from(fill.from); }

Vec2 onCircle(Vec2 center, float radius, float degrees) {
  const float rad = degrees * kDegToRad;
  return {center.x + radius * std::cos(rad), center.y + radius * std::sin(rad)};
}

// Paints gradients after the geometry is built; solid fills were coloured while building.
void finishFill(TriangleBatch& batch, std::size_t firstVertex, const Fill& fill, const Rect& bounds) {
  if (fill.direction != GradientDirection::None) applyFill(batch, firstVertex, fill, bounds);
}

// Point k of a rounded rect's contour walked with n segments per corner: corners in the order
// (max x, max y), (min x, max y), (min x, min y), (max x, min y), each swept by +90 degrees.
Vec2 roundedContourPoint(const Rect& r, float radius, int n, int k) {
  const int corner = k / (n + 1);
  const int step = k % (n + 1);
  const Vec2 centers[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius}};
  return onCircle(centers[corner], radius, 90.0f * float(corner) + 90.0f * float(step) / float(n));
}

float clampRadius(const Rect& r, float radius) { return std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h)); }

int cornerSegments(float radius, int requested) { return requested > 0 ? requested : arcSegments(radius, 90.0f); }

// The band between two rounded-rect contours with the same point count, coloured per contour.
void addContourBand(TriangleBatch& batch, const Rect& outer, float outerRadius, Rgba8 outerColor, const Rect& inner,
                    float innerRadius, Rgba8 innerColor, int n) {
  const int count = 4 * (n + 1);
  const auto base = std::uint32_t(batch.vertices.size());
  for (int k = 0; k < count; ++k) {
    batch.addVertex(roundedContourPoint(outer, outerRadius, n, k), outerColor);
    batch.addVertex(roundedContourPoint(inner, innerRadius, n, k), innerColor);
  }
  for (int k = 0; k < count; ++k) {
    const std::uint32_t a = base + 2 * std::uint32_t(k);
    const std::uint32_t b = base + 2 * std::uint32_t((k + 1) % count);
    batch.addQuad(a, b, b + 1, a + 1);
  }
}

Rect inset(const Rect& r, float by) { return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)}; }

}  // namespace

int arcSegments(float radius, float sweepDegrees) {
  const float sweep = std::min(std::fabs(sweepDegrees), kFullTurn) * kDegToRad;
  if (radius <= kArcTolerance) return std::max(1, int(std::ceil(sweep / (kPi / 2))));
  const float step = 2.0f * std::acos(1.0f - kArcTolerance / radius);
  const int perTurnCap = 256;
  const int n = int(std::ceil(sweep / step));
  const int cap = std::max(1, int(std::ceil(perTurnCap * sweep / (2 * kPi))));
  const int floor = std::max(1, int(std::ceil(sweep / (kPi / 4))));  // at least 8 per full turn
  return std::clamp(n, floor, cap);
}

void applyFill(TriangleBatch& batch, std::size_t firstVertex, const Fill& fill, const Rect& bounds) {
  if (fill.direction == GradientDirection::None) {
    const Rgba8 c = solid(fill);
    for (std::size_t i = firstVertex; i < batch.vertices.size(); ++i) batch.vertices[i].color = c;
    return;
  }
  const bool vertical = fill.direction == GradientDirection::Vertical;
  const float origin = vertical ? bounds.y : bounds.x;
  const float extent = vertical ? bounds.h : bounds.w;
  const float inv = extent > 0 ? 1.0f / extent : 0.0f;
  for (std::size_t i = firstVertex; i < batch.vertices.size(); ++i) {
    Vertex& v = batch.vertices[i];
    const float t = clamp01(((vertical ? v.position.y : v.position.x) - origin) * inv);
    v.color = Rgba8::from(Color::lerp(fill.from, fill.to, t));
  }
}

void addRect(TriangleBatch& batch, const Rect& r, const Fill& fill) {
  if (r.w <= 0 || r.h <= 0) return;
  const std::size_t first = batch.vertices.size();
  const Rgba8 c = solid(fill);
  const std::uint32_t a = batch.addVertex({r.x, r.y}, c);
  const std::uint32_t b = batch.addVertex({r.x + r.w, r.y}, c);
  const std::uint32_t d = batch.addVertex({r.x + r.w, r.y + r.h}, c);
  const std::uint32_t e = batch.addVertex({r.x, r.y + r.h}, c);
  batch.addQuad(a, b, d, e);
  finishFill(batch, first, fill, r);
}

void addTexturedRect(TriangleBatch& batch, const Rect& r, const Rect& uv, const Color& tint) {
  if (r.w == 0 || r.h == 0) return;
  const Rgba8 c = Rgba8::from(tint);
  const std::uint32_t a = batch.addVertex({r.x, r.y}, c, {uv.x, uv.y});
  const std::uint32_t b = batch.addVertex({r.x + r.w, r.y}, c, {uv.x + uv.w, uv.y});
  const std::uint32_t d = batch.addVertex({r.x + r.w, r.y + r.h}, c, {uv.x + uv.w, uv.y + uv.h});
  const std::uint32_t e = batch.addVertex({r.x, r.y + r.h}, c, {uv.x, uv.y + uv.h});
  batch.addQuad(a, b, d, e);
}

// Horizontal bands, each a rectangle with a thin triangle at either end, above and below one
// middle rectangle. On the software renderer the rectangles become plain fills and only the
// slivers are rasterised as triangles; a fan would scan its bounding box once per thin triangle.
// The outline is the same chain of chords a fan would have.
void addRoundedRect(TriangleBatch& batch, const Rect& r, float radius, const Fill& fill, int segmentsPerCorner) {
  if (r.w <= 0 || r.h <= 0) return;
  radius = clampRadius(r, radius);
  if (radius <= 0) {
    addRect(batch, r, fill);
    return;
  }
  const std::size_t first = batch.vertices.size();
  const Rgba8 c = solid(fill);
  const int n = cornerSegments(radius, segmentsPerCorner);
  const float left = r.x + radius, right = r.x + r.w - radius;  // where the straight top edge ends
  const float capTop = r.y + radius, capBottom = r.y + r.h - radius;

  auto band = [&](float yNarrow, float eNarrow, float yWide, float eWide) {
    const std::uint32_t tl = batch.addVertex({left - eNarrow, yNarrow}, c);
    const std::uint32_t tr = batch.addVertex({right + eNarrow, yNarrow}, c);
    const std::uint32_t br = batch.addVertex({right + eNarrow, yWide}, c);
    const std::uint32_t bl = batch.addVertex({left - eNarrow, yWide}, c);
    const std::uint32_t outerLeft = batch.addVertex({left - eWide, yWide}, c);
    const std::uint32_t outerRight = batch.addVertex({right + eWide, yWide}, c);
    if (right + eNarrow > left - eNarrow) batch.addQuad(tl, tr, br, bl);
    batch.addTriangle(tl, bl, outerLeft);
    batch.addTriangle(tr, outerRight, br);
  };
  // Row k of a cap lies `depth` in from the cap's flat edge and reaches `reach` past left / right,
  // walking the arc from its pole (k = 0) to its equator (k = n).
  float depth = 0, reach = 0;
  for (int k = 1; k <= n; ++k) {
    const float angle = 0.5f * kPi * float(k) / float(n);
    // The last row is exactly the middle rectangle's edge, so the two meet without a hairline.
    const float nextDepth = k == n ? radius : radius - radius * std::cos(angle);
    const float nextReach = k == n ? radius : radius * std::sin(angle);
    band(r.y + depth, reach, r.y + nextDepth, nextReach);                // top cap, widening down
    band(r.y + r.h - depth, reach, r.y + r.h - nextDepth, nextReach);    // bottom cap, widening up
    depth = nextDepth;
    reach = nextReach;
  }
  if (capBottom > capTop) addRect(batch, {r.x, capTop, r.w, capBottom - capTop}, Fill(fill.from));
  finishFill(batch, first, fill, r);
}

// A circle is the roundest rounded rect, and gets its band layout.
void addCircle(TriangleBatch& batch, Vec2 center, float radius, const Fill& fill, int segments) {
  if (radius <= 0) return;
  const int n = segments > 0 ? std::max(1, (segments + 3) / 4) : cornerSegments(radius, 0);
  addRoundedRect(batch, {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, fill, n);
}

void addRing(TriangleBatch& batch, Vec2 center, float innerRadius, float outerRadius, const Fill& fill, float fromDegrees,
             float toDegrees, int segments) {
  innerRadius = std::max(0.0f, innerRadius);
  if (outerRadius <= innerRadius) return;
  const float sweep = std::clamp(toDegrees - fromDegrees, -kFullTurn, kFullTurn);
  if (sweep == 0.0f) return;
  const bool closed = std::fabs(sweep) >= kFullTurn;
  const int n = segments > 0 ? segments : arcSegments(outerRadius, sweep);
  const int points = closed ? n : n + 1;
  const std::size_t first = batch.vertices.size();
  const Rgba8 c = solid(fill);
  const auto base = std::uint32_t(first);
  auto outer = [&](int k) { return base + std::uint32_t(k % points); };
  if (innerRadius == 0.0f) {
    for (int k = 0; k < points; ++k) batch.addVertex(onCircle(center, outerRadius, fromDegrees + sweep * float(k) / float(n)), c);
    const std::uint32_t hub = batch.addVertex(center, c);
    for (int k = 0; k < n; ++k) batch.addTriangle(hub, outer(k), outer(k + 1));
  } else {
    for (int k = 0; k < points; ++k) {
      const float deg = fromDegrees + sweep * float(k) / float(n);
      batch.addVertex(onCircle(center, outerRadius, deg), c);
      batch.addVertex(onCircle(center, innerRadius, deg), c);
    }
    for (int k = 0; k < n; ++k) {
      const std::uint32_t a = base + 2 * std::uint32_t(k % points);
      const std::uint32_t b = base + 2 * std::uint32_t((k + 1) % points);
      batch.addQuad(a, b, b + 1, a + 1);
    }
  }
  finishFill(batch, first, fill, {center.x - outerRadius, center.y - outerRadius, 2 * outerRadius, 2 * outerRadius});
}

void addCircleOutline(TriangleBatch& batch, Vec2 center, float radius, float thickness, const Fill& fill, int segments) {
  addRing(batch, center, std::max(0.0f, radius - thickness), radius, fill, 0.0f, kFullTurn, segments);
}

void addRoundedRectOutline(TriangleBatch& batch, const Rect& r, float radius, float thickness, const Fill& fill,
                           int segmentsPerCorner) {
  if (r.w <= 0 || r.h <= 0 || thickness <= 0) return;
  thickness = std::min(thickness, 0.5f * std::min(r.w, r.h));
  radius = clampRadius(r, radius);
  const Rect in = inset(r, thickness);
  const int n = cornerSegments(radius, segmentsPerCorner);
  const std::size_t first = batch.vertices.size();
  const Rgba8 c = solid(fill);
  addContourBand(batch, r, radius, c, in, std::max(0.0f, radius - thickness), c, n);
  finishFill(batch, first, fill, r);
}

void addDropShadow(TriangleBatch& batch, const Rect& rect, float radius, float softness, const Color& color, Vec2 offset) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const Rect r{rect.x + offset.x, rect.y + offset.y, rect.w, rect.h};
  softness = std::max(0.0f, softness);
  const float half = std::min(0.5f * softness, 0.5f * std::min(r.w, r.h));
  const Rect core = inset(r, half);
  const Rect outer = inset(r, -0.5f * softness);
  radius = clampRadius(r, radius);
  const float coreRadius = std::max(0.0f, radius - half);
  const float outerRadius = radius + 0.5f * softness;
  addRoundedRect(batch, core, coreRadius, color, 0);
  if (softness <= 0) return;
  const int n = cornerSegments(outerRadius, 0);
  addContourBand(batch, outer, outerRadius, Rgba8::from(color.withAlpha(0)), core, coreRadius, Rgba8::from(color), n);
}

float batchArea(const TriangleBatch& batch, std::size_t firstIndex) {
  double area = 0;
  for (std::size_t i = firstIndex; i + 2 < batch.indices.size(); i += 3) {
    const Vec2 a = batch.vertices[batch.indices[i]].position;
    const Vec2 b = batch.vertices[batch.indices[i + 1]].position;
    const Vec2 c = batch.vertices[batch.indices[i + 2]].position;
    area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return float(area);
}

}  // namespace zv::render
