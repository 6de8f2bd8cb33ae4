#include "platform/render/internal/draw/polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv::render {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

Rect boundsOf(std::span<const Vec2> points) {
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect boundsOfVertices(const TriangleBatch& batch, std::size_t first) {
  Vec2 lo = batch.vertices[first].position, hi = lo;
  for (std::size_t i = first; i < batch.vertices.size(); ++i) {
    const Vec2 p = batch.vertices[i].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Whether segments ab and cd cross at a point inside both (touching ends do not count).
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool crossesItself(std::span<const Vec2> p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// Inside or on the edge of triangle abc whose winding has sign `s`.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float s) {
  return cross(a, b, p) * s >= 0 && cross(b, c, p) * s >= 0 && cross(c, a, p) * s >= 0;
}

}  // namespace

void addConvexPolygon(TriangleBatch& batch, std::span<const Vec2> points, const Fill& fill) {
  if (points.size() < 3) return;
  const std::size_t first = batch.vertices.size();
  const Rgba8 c = Rgba8::from(fill.from);
  const auto base = std::uint32_t(first);
  for (Vec2 p : points) batch.addVertex(p, c);
  for (std::uint32_t k = 1; k + 1 < points.size(); ++k) batch.addTriangle(base, base + k, base + k + 1);
  if (fill.direction != GradientDirection::None) applyFill(batch, first, fill, boundsOf(points));
}

bool addPolygon(TriangleBatch& batch, std::span<const Vec2> points, const Fill& fill) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  double twiceArea = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    twiceArea += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (twiceArea == 0 || crossesItself(points)) return false;
  const float s = twiceArea > 0 ? 1.0f : -1.0f;

  const std::size_t firstVertex = batch.vertices.size(), firstIndex = batch.indices.size();
  const Rgba8 c = Rgba8::from(fill.from);
  const auto base = std::uint32_t(firstVertex);
  for (Vec2 p : points) batch.addVertex(p, c);

  // Kept between calls: outlines are tessellated often and are small.
  thread_local std::vector<std::uint32_t> ring;
  ring.resize(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = std::uint32_t(i);

  std::size_t sinceLastEar = 0;
  std::size_t i = 0;
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    const std::size_t ip = (i + m - 1) % m, in = (i + 1) % m;
    const Vec2 a = points[ring[ip]], b = points[ring[i]], d = points[ring[in]];
    const float turn = cross(a, b, d) * s;
    bool ear = false;
    if (turn == 0) {
      // A collinear or repeated corner adds no area: drop it without a triangle.
      ring.erase(ring.begin() + std::ptrdiff_t(i));
      sinceLastEar = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (std::size_t k = 0; k < m && ear; ++k) {
        if (k == ip || k == i || k == in) continue;
        const Vec2 p = points[ring[k]];
        if (p == a || p == b || p == d) continue;  // a touching corner of a repeated point
        if (inTriangle(p, a, b, d, s)) ear = false;
      }
    }
    if (ear) {
      batch.addTriangle(base + ring[ip], base + ring[i], base + ring[in]);
      ring.erase(ring.begin() + std::ptrdiff_t(i));
      sinceLastEar = 0;
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
      if (++sinceLastEar > m) {  // a full lap without an ear: the outline crosses itself
        batch.vertices.resize(firstVertex);
        batch.indices.resize(firstIndex);
        return false;
      }
    }
  }
  const Vec2 a = points[ring[0]], b = points[ring[1]], d = points[ring[2]];
  if (cross(a, b, d) != 0) batch.addTriangle(base + ring[0], base + ring[1], base + ring[2]);
  if (fill.direction != GradientDirection::None) applyFill(batch, firstVertex, fill, boundsOf(points));
  return true;
}

namespace {

Vec2 perp(Vec2 d) { return {-d.y, d.x}; }

struct LineInput {
  std::span<const Vec2> points;
  std::span<const float> widths;
  std::span<const Color> colors;
  const LineStyle& style;
  float halfWidth(std::size_t i) const { return 0.5f * (widths.empty() ? style.thickness : widths[i]); }
  Rgba8 color(std::size_t i, Rgba8 fallback) const { return colors.empty() ? fallback : Rgba8::from(colors[i]); }
};

// The vertex pair a segment starts from (out) and the pair the previous segment ends on (in).
struct JoinEnds {
  std::uint32_t inLeft, inRight, outLeft, outRight;
};

void addFan(TriangleBatch& batch, std::uint32_t hub, Vec2 center, float radius, float fromDeg, float sweepDeg, Rgba8 c,
            std::uint32_t firstRim, std::uint32_t lastRim) {
  const int n = arcSegments(radius, sweepDeg);
  std::uint32_t previous = firstRim;
  for (int k = 1; k < n; ++k) {
    const float rad = (fromDeg + sweepDeg * float(k) / float(n)) * kDegToRad;
    const std::uint32_t next = batch.addVertex({center.x + radius * std::cos(rad), center.y + radius * std::sin(rad)}, c);
    batch.addTriangle(hub, previous, next);
    previous = next;
  }
  batch.addTriangle(hub, previous, lastRim);
}

float degreesOf(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

// Signed sweep from direction a to direction b, in (-180, 180].
float sweepBetween(Vec2 a, Vec2 b) {
  float d = degreesOf(b) - degreesOf(a);
  while (d > 180.0f) d -= 360.0f;
  while (d <= -180.0f) d += 360.0f;
  return d;
}

JoinEnds addJoin(TriangleBatch& batch, Vec2 p, Vec2 d0, Vec2 d1, float len0, float len1, float hw, Rgba8 c,
                 const LineStyle& style) {
  const Vec2 n0 = perp(d0), n1 = perp(d1);
  const Vec2 sum = n0 + n1;
  const float turn = d0.x * d1.y - d0.y * d1.x;
  const float cosHalf = sum.length() * 0.5f;  // cos of half the angle between the normals
  if (cosHalf > 1e-4f) {
    const Vec2 m = sum / (2.0f * cosHalf);
    const float miter = hw / cosHalf;
    const bool straight = std::fabs(turn) < 1e-6f && d0.dot(d1) > 0;
    if (straight || (style.join == LineJoin::Miter && 1.0f / cosHalf <= style.miterLimit)) {
      const std::uint32_t l = batch.addVertex(p + m * miter, c), r = batch.addVertex(p - m * miter, c);
      return {l, r, l, r};
    }
    // Bevel or round: the inner side meets at the offset lines' crossing, kept from running past
    // the shorter neighbouring segment; the outer side gets two corners and a wedge between them.
    const float innerLen = std::min(miter, std::sqrt(hw * hw + std::min(len0, len1) * std::min(len0, len1)));
    const float side = turn > 0 ? 1.0f : -1.0f;  // +1: the line turns towards its left (+normal) side
    const std::uint32_t inner = batch.addVertex(p + m * (innerLen * side), c);
    const std::uint32_t outer0 = batch.addVertex(p - n0 * (hw * side), c);
    const std::uint32_t outer1 = batch.addVertex(p - n1 * (hw * side), c);
    if (style.join == LineJoin::Round) {
      const std::uint32_t hub = batch.addVertex(p, c);
      batch.addTriangle(inner, outer0, hub);
      batch.addTriangle(inner, hub, outer1);
      const Vec2 from = n0 * -side, to = n1 * -side;
      addFan(batch, hub, p, hw, degreesOf(from), sweepBetween(from, to), c, outer0, outer1);
    } else {
      batch.addTriangle(inner, outer0, outer1);
    }
    if (side > 0) return {inner, outer0, inner, outer1};
    return {outer0, inner, outer1, inner};
  }
  // Folding straight back: a butt end and a fresh start, with a round or flat cap over the turn.
  const std::uint32_t l0 = batch.addVertex(p + n0 * hw, c), r0 = batch.addVertex(p - n0 * hw, c);
  const std::uint32_t l1 = batch.addVertex(p + n1 * hw, c), r1 = batch.addVertex(p - n1 * hw, c);
  if (style.join == LineJoin::Round) {
    const std::uint32_t hub = batch.addVertex(p, c);
    addFan(batch, hub, p, hw, degreesOf(n0), -180.0f, c, l0, r0);
  }
  return {l0, r0, l1, r1};
}

// Ends of an open line: a pair across the end point, moved out for square caps, with a half
// disc for round caps. `outward` points away from the line.
std::pair<std::uint32_t, std::uint32_t> addCap(TriangleBatch& batch, Vec2 p, Vec2 outward, float hw, Rgba8 c,
                                               LineCap cap) {
  const Vec2 n = perp(outward);
  const Vec2 base = cap == LineCap::Square ? p + outward * hw : p;
  const std::uint32_t a = batch.addVertex(base + n * hw, c), b = batch.addVertex(base - n * hw, c);
  if (cap == LineCap::Round) {
    const std::uint32_t hub = batch.addVertex(p, c);
    addFan(batch, hub, p, hw, degreesOf(n), -180.0f, c, a, b);
  }
  return {a, b};
}

void addPolylineImpl(TriangleBatch& batch, const LineInput& in, const Fill& fill) {
  const std::size_t count = in.points.size();
  if (count < 2) return;
  // Repeated points have no direction; work on the distinct ones.
  thread_local std::vector<std::uint32_t> keep;
  keep.clear();
  for (std::size_t i = 0; i < count; ++i)
    if (keep.empty() || in.points[i] != in.points[keep.back()]) keep.push_back(std::uint32_t(i));
  const bool closed = in.style.closed && keep.size() >= 3;
  if (closed && in.points[keep.front()] == in.points[keep.back()]) keep.pop_back();
  const std::size_t n = keep.size();
  if (n < 2) return;

  const std::size_t first = batch.vertices.size();
  const Rgba8 base = Rgba8::from(fill.from);
  auto point = [&](std::size_t k) { return in.points[keep[k % n]]; };
  auto segment = [&](std::size_t k) { return point(k + 1) - point(k); };  // from point k to k + 1

  JoinEnds firstEnds{}, previous{};
  const std::size_t lastJoin = closed ? n : n - 1;
  for (std::size_t k = 0; k <= lastJoin; ++k) {
    const std::size_t src = keep[k % n];
    const float hw = in.halfWidth(src);
    const Rgba8 c = in.color(src, base);
    JoinEnds ends{};
    if (k == n) {
      ends = firstEnds;  // the closing segment ends where the first began
    } else if (!closed && (k == 0 || k == n - 1)) {
      const Vec2 dir = (k == 0 ? segment(0) : segment(n - 2)).normalized();
      const Vec2 outward = k == 0 ? -dir : dir;
      auto [a, b] = addCap(batch, point(k), outward, hw, c, in.style.cap);
      // addCap's pair runs (left, right) as seen looking outward; flip it at the start.
      ends = k == 0 ? JoinEnds{b, a, b, a} : JoinEnds{a, b, a, b};
    } else {
      const Vec2 s0 = segment(k + n - 1), s1 = segment(k);
      ends = addJoin(batch, point(k), s0.normalized(), s1.normalized(), s0.length(), s1.length(), hw, c, in.style);
    }
    if (k == 0) firstEnds = ends;
    else batch.addQuad(previous.outLeft, previous.outRight, ends.inRight, ends.inLeft);
    previous = ends;
  }
  if (fill.direction != GradientDirection::None && in.colors.empty())
    applyFill(batch, first, fill, boundsOfVertices(batch, first));
}

}  // namespace

void addPolyline(TriangleBatch& batch, std::span<const Vec2> points, const LineStyle& style, const Fill& fill) {
  addPolylineImpl(batch, {points, {}, {}, style}, fill);
}

void addPolyline(TriangleBatch& batch, std::span<const Vec2> points, std::span<const float> widths,
                 std::span<const Color> colors, const LineStyle& style) {
  if ((!widths.empty() && widths.size() != points.size()) || (!colors.empty() && colors.size() != points.size())) return;
  addPolylineImpl(batch, {points, widths, colors, style}, Fill(Color::white()));
}

}  // namespace zv::render
