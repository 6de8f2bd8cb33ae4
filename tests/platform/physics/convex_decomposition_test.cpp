/*
 * Checks that splitting a polygon yields pieces that are convex, counter-clockwise and within the
 * vertex limit, and that together have the polygon's area. A table pairs each polygon with the
 * largest acceptable piece count, and one loop puts its pieces through the same helpers. A second
 * test feeds input that encloses no area and expects an empty result.
 */
#include "platform/physics/internal/convex_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

float area(const std::vector<Vec2>& p) { return signedArea2(p) * 0.5f; }

bool isConvexCounterClockwise(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // The cross product of two successive edges is negative at a right turn. The small tolerance
    // lets collinear corners and rounding errors through.
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
  }
  return true;
}

std::vector<Vec2> regular(int n, float r) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) out.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
  return out;
}

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverThePolygon) {
  struct Case {
    const char* name;
    std::vector<Vec2> polygon;
    std::size_t maxPieces;
  };
  std::vector<Vec2> clockwiseL = {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}};
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Alternating radii make every second corner reflex. Cutting ten corners into triangles gives
    // 10 - 2 = 8 pieces, the limit used below.
    float r = i % 2 ? 0.4f : 1.0f;
    star.push_back({r * std::cos(2 * kPi * i / 10), r * std::sin(2 * kPi * i / 10)});
  }
  const Case cases[] = {
      {"square stays whole", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"convex octagon stays whole", regular(8, 1), 1},
      {"twelve corners need two pieces", regular(12, 1), 2},
      {"L in clockwise order", clockwiseL, 2},
      {"five-pointed star", star, 8},
      {"collinear and repeated corners", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = decomposeConvex(c.polygon);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), c.maxPieces);
    float covered = 0;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), static_cast<std::size_t>(kMaxPolygonVertices));
      EXPECT_TRUE(isConvexCounterClockwise(piece));
      covered += area(piece);
    }
    // The clockwise L has signed area -5 while its counter-clockwise pieces add up to +5, so the
    // absolute value is compared.
    EXPECT_NEAR(covered, std::fabs(area(c.polygon)), 1e-4f);
  }
}

TEST(ConvexDecomposition, DegenerateInputYieldsNothing) {
  EXPECT_TRUE(decomposeConvex({}).empty());
  EXPECT_TRUE(decomposeConvex({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(decomposeConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty()) << "all on one line";
}

}  // namespace
}  // namespace zv
