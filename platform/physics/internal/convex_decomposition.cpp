// Ear clipping into triangles, then Hertel-Mehlhorn merging: neighbouring pieces are joined
// across their shared diagonal while the union stays convex and small enough. Quadratic in the
// corner count, which is fine for the hand-made outlines colliders have.
#include "platform/physics/internal/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated corners and corners on a straight line, and makes the winding counter-clockwise.
std::vector<Vec2> cleaned(const std::vector<Vec2>& in, float eps) {
  std::vector<Vec2> pts;
  for (Vec2 p : in)
    if (pts.empty() || (p - pts.back()).length() > eps) pts.push_back(p);
  while (pts.size() > 1 && (pts.front() - pts.back()).length() <= eps) pts.pop_back();
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      Vec2 prev = pts[(i + pts.size() - 1) % pts.size()], next = pts[(i + 1) % pts.size()];
      float span = (next - prev).length();
      if (std::fabs(cross(prev, pts[i], next)) <= eps * span) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  if (pts.size() >= 3 && signedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  return pts;
}

bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

std::vector<std::vector<int>> earClip(const std::vector<Vec2>& pts) {
  std::vector<std::vector<int>> triangles;
  std::vector<int> ring(pts.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex corner: no ear
      bool blocked = false;
      for (int j : ring) {
        if (j == ia || j == ib || j == ic) continue;
        Vec2 p = pts[j];
        if (p == a || p == b || p == c) continue;
        if (insideOrOnTriangle(p, a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return triangles;  // crosses itself: keep what was found
  }
  if (ring.size() == 3 && cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0) triangles.push_back(ring);
  return triangles;
}

bool convex(const std::vector<int>& poly, const std::vector<Vec2>& pts) {
  std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i)
    if (cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < 0) return false;
  return true;
}

// The union of two pieces sharing the edge u→v of a (v→u in b), or empty when they do not share one.
std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    int u = a[i], v = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
      std::vector<int> out;
      for (std::size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // v … u
      for (std::size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);      // after u, before v
      return out;
    }
  }
  return {};
}

}  // namespace

float signedArea2(const std::vector<Vec2>& polygon) {
  float sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum;
}

std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& polygon, int maxVertices) {
  maxVertices = std::max(maxVertices, 3);
  float extent = 0;
  for (Vec2 p : polygon) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  std::vector<Vec2> pts = cleaned(polygon, std::max(extent, 1.0f) * 1e-6f);
  if (pts.size() < 3) return {};

  std::vector<std::vector<int>> pieces = earClip(pts);
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        if (pieces[i].size() + pieces[j].size() - 2 > static_cast<std::size_t>(maxVertices)) continue;
        std::vector<int> u = joined(pieces[i], pieces[j]);
        if (u.empty() || !convex(u, pts)) continue;
        pieces[i] = std::move(u);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }

  std::vector<std::vector<Vec2>> out;
  for (const auto& piece : pieces) {
    std::vector<Vec2> corners;
    for (int i : piece) corners.push_back(pts[i]);
    out.push_back(std::move(corners));
  }
  return out;
}

}  // namespace zv
