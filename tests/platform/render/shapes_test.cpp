#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/internal/draw/polygon.h"
#include "platform/render/internal/draw/shapes.h"
#include "platform/render/internal/draw/transform2d.h"

namespace zv::render {
namespace {

bool indicesInRange(const TriangleBatch& b) {
  for (std::uint32_t i : b.indices)
    if (i >= b.vertices.size()) return false;
  return b.indices.size() % 3 == 0;
}

// Chords sag below the arc by at most about a third of a unit, so a tessellated curve may miss at
// most that strip along its length.
float sagAllowance(float arcLength) { return arcLength * 0.35f; }

TEST(Shapes, CurvedAreasMatchTheirFormulas) {
  for (float r : {2.0f, 20.0f, 150.0f, 900.0f}) {
    SCOPED_TRACE(r);
    TriangleBatch b;
    addCircle(b, {10, 20}, r, Color::white());
    EXPECT_TRUE(indicesInRange(b));
    EXPECT_NEAR(batchArea(b), kPi * r * r, sagAllowance(2 * kPi * r));
    EXPECT_LT(batchArea(b), kPi * r * r);  // inscribed: never bigger than the circle

    b.clear();
    addRing(b, {0, 0}, r * 0.5f, r, Color::white());
    EXPECT_NEAR(batchArea(b), kPi * 0.75f * r * r, sagAllowance(2 * kPi * r));

    b.clear();
    addRing(b, {0, 0}, 0.0f, r, Color::white(), 0, 90);  // a quarter pie
    EXPECT_NEAR(batchArea(b), kPi * r * r / 4, sagAllowance(kPi * r / 2));
  }
  TriangleBatch big;
  addCircle(big, {0, 0}, 500, Color::white());
  EXPECT_NEAR(batchArea(big), kPi * 500 * 500, kPi * 500 * 500 * 0.001f);  // big circles are smooth
}

TEST(Shapes, RoundedRectCoversItsAreaWithoutOverlap) {
  struct Case {
    Rect rect;
    float radius, expectedRadius;
  };
  const Case cases[] = {
      {{0, 0, 200, 100}, 20, 20},
      {{5, 5, 200, 100}, 0, 0},
      {{0, 0, 300, 96}, 500, 48},  // clamped to a pill
      {{0, 0, 64, 64}, 32, 32},    // a circle
  };
  for (const Case& c : cases) {
    TriangleBatch b;
    addRoundedRect(b, c.rect, c.radius, Color::white());
    const float r = c.expectedRadius;
    const float expected = c.rect.w * c.rect.h - (4 - kPi) * r * r;
    EXPECT_NEAR(batchArea(b), expected, sagAllowance(2 * kPi * r) + 0.01f) << c.rect.w << "x" << c.rect.h << " r" << c.radius;
    for (const Vertex& v : b.vertices) {
      EXPECT_GE(v.position.x, c.rect.x - 1e-3f);
      EXPECT_LE(v.position.x, c.rect.x + c.rect.w + 1e-3f);
    }
  }
}

TEST(Shapes, OutlinesLieInsideTheirShape) {
  TriangleBatch b;
  addRoundedRectOutline(b, {0, 0, 200, 100}, 20, 4, Color::white());
  const float outer = 200 * 100 - (4 - kPi) * 400, inner = 192 * 92 - (4 - kPi) * 256;
  EXPECT_NEAR(batchArea(b), outer - inner, (outer - inner) * 0.02f);
  b.clear();
  addCircleOutline(b, {0, 0}, 50, 5, Color::white());
  EXPECT_NEAR(batchArea(b), kPi * (2500 - 2025), 30);
  for (const Vertex& v : b.vertices) EXPECT_LE(v.position.length(), 50.01f);
}

TEST(Shapes, VerticalGradientRunsTopToBottom) {
  const Color top = Color::hex("#241B5C"), bottom = Color::hex("#120E33");
  TriangleBatch b;
  addRect(b, {0, 100, 50, 200}, Fill::vertical(top, bottom));
  for (const Vertex& v : b.vertices) EXPECT_EQ(v.color, Rgba8::from(v.position.y == 100 ? top : bottom));
  b.clear();
  addRoundedRect(b, {0, 0, 100, 100}, 30, Fill::horizontal(Color::black(), Color::white()));
  for (const Vertex& v : b.vertices) EXPECT_NEAR(v.color.r, v.position.x * 2.55f, 1.0f);
}

TEST(Shapes, DropShadowFadesOutwards) {
  TriangleBatch b;
  addDropShadow(b, {0, 0, 100, 60}, 16, 12, Color(0, 0, 0, 0.5f), {0, 8});
  bool sawTransparent = false, sawSolid = false;
  for (const Vertex& v : b.vertices) {
    sawTransparent |= v.color.a == 0;
    sawSolid |= v.color.a == 128;
    // The transparent edge lies outside the solid core (the rect moved by the offset, inset by
    // half the softness).
    if (v.color.a == 0) {
      EXPECT_TRUE(v.position.x < 6 || v.position.x > 94 || v.position.y < 14 || v.position.y > 62);
    }
  }
  EXPECT_TRUE(sawTransparent && sawSolid);
}

float shoelace(const std::vector<Vec2>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += double(p[i].x) * p[(i + 1) % p.size()].y - double(p[(i + 1) % p.size()].x) * p[i].y;
  return float(std::fabs(a) / 2);
}

TEST(Polygon, EarClippingCoversConcaveOutlines) {
  std::vector<Vec2> star;
  for (int k = 0; k < 10; ++k) {
    const float r = k % 2 == 0 ? 100.0f : 40.0f, a = float(k) * 36.0f * kDegToRad;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  const std::vector<std::vector<Vec2>> outlines = {
      {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}},                     // L shape
      {{0, 100}, {40, 100}, {40, 40}, {100, 40}, {100, 0}, {0, 0}},                     // the same, other winding
      {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {100, 100}, {0, 100}},                    // collinear and repeated points
      {{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 20}, {40, 20}, {40, 100}, {0, 100}},  // a U with a deep notch
      star,
  };
  for (const auto& outline : outlines) {
    TriangleBatch b;
    ASSERT_TRUE(addPolygon(b, outline, Color::white()));
    EXPECT_TRUE(indicesInRange(b));
    EXPECT_NEAR(batchArea(b), shoelace(outline), 0.01f);
  }
}

TEST(Polygon, SelfCrossingOrDegenerateOutlinesAppendNothing) {
  TriangleBatch b;
  addRect(b, {0, 0, 1, 1}, Color::white());
  const TriangleBatch before = b;
  const std::vector<Vec2> bowtie{{0, 0}, {100, 100}, {100, 0}, {0, 100}, {50, -20}};
  const std::vector<Vec2> line{{0, 0}, {10, 0}, {20, 0}};
  const std::vector<Vec2> two{{0, 0}, {10, 0}};
  for (const auto& bad : {bowtie, line, two}) {
    EXPECT_FALSE(addPolygon(b, bad, Color::white()));
    EXPECT_EQ(b.vertices.size(), before.vertices.size());
    EXPECT_EQ(b.indices, before.indices);
  }
}

TEST(Polyline, StraightAndBentLinesHaveTheirArea) {
  const LineStyle thick{10};
  TriangleBatch b;
  const std::vector<Vec2> straight{{0, 0}, {50, 0}, {100, 0}};
  addPolyline(b, straight, thick, Color::white());
  EXPECT_NEAR(batchArea(b), 1000, 0.5f);

  // A right angle with a miter join: two 100 x 10 arms meeting in a full square corner.
  b.clear();
  const std::vector<Vec2> corner{{0, 0}, {100, 0}, {100, 100}};
  addPolyline(b, corner, thick, Color::white());
  EXPECT_NEAR(batchArea(b), 100 * 10 + 100 * 10, 1.0f);

  // Bevel cuts the corner's outer triangle (5 x 5 / 2); round fills a quarter disc instead.
  b.clear();
  addPolyline(b, corner, {10, LineJoin::Bevel}, Color::white());
  EXPECT_NEAR(batchArea(b), 2000 - 12.5f, 1.0f);
  b.clear();
  addPolyline(b, corner, {10, LineJoin::Round}, Color::white());
  EXPECT_NEAR(batchArea(b), 2000 - 25 + kPi * 25 / 4, sagAllowance(kPi * 5 / 2));

  // Caps: square adds half a width at each end, round adds a disc in all.
  b.clear();
  addPolyline(b, straight, {10, LineJoin::Miter, LineCap::Square}, Color::white());
  EXPECT_NEAR(batchArea(b), 1100, 0.5f);
  b.clear();
  addPolyline(b, straight, {10, LineJoin::Miter, LineCap::Round}, Color::white());
  EXPECT_NEAR(batchArea(b), 1000 + kPi * 25, sagAllowance(2 * kPi * 5));
}

TEST(Polyline, ClosedOutlineAndSharpTurnsStayBounded) {
  TriangleBatch b;
  const std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  addPolyline(b, square, {10, LineJoin::Miter, LineCap::Butt, true}, Color::white());
  EXPECT_NEAR(batchArea(b), 110 * 110 - 90 * 90, 1.0f);

  // A hairpin far past the miter limit must not shoot a spike out: every vertex stays near the path.
  b.clear();
  const std::vector<Vec2> hairpin{{0, 0}, {100, 0}, {0, 3}};
  addPolyline(b, hairpin, {10}, Color::white());
  EXPECT_TRUE(indicesInRange(b));
  for (const Vertex& v : b.vertices) {
    EXPECT_LT(v.position.x, 110);
    EXPECT_GT(v.position.x, -10);
  }
  // Per-point widths and colours.
  b.clear();
  const std::vector<Vec2> pts{{0, 0}, {100, 0}};
  const std::vector<float> widths{0, 20};
  const std::vector<Color> colors{Color::white(), Color::clear()};
  addPolyline(b, pts, widths, colors, {});
  EXPECT_NEAR(batchArea(b), 1000, 0.5f);  // a wedge from 0 to 20 wide
  EXPECT_EQ(b.vertices.front().color, Rgba8::from(Color::white()));
  EXPECT_EQ(b.vertices.back().color.a, 0);
}

TEST(Transform2D, PlacesAShapeTessellatedAtTheOrigin) {
  TriangleBatch b;
  addRect(b, {0, 0, 1, 1}, Color::white());
  const std::size_t first = b.vertices.size();
  addRect(b, {-10, -5, 20, 10}, Color::white());
  applyTransform(b, first, {{100, 50}, 90, {2, 1}});
  // (10, 5) -> scaled (20, 5) -> rotated 90 degrees (-5, 20) -> moved (95, 70).
  EXPECT_NEAR(b.vertices[first + 2].position.x, 95, 1e-3);
  EXPECT_NEAR(b.vertices[first + 2].position.y, 70, 1e-3);
  EXPECT_EQ(b.vertices[0].position, (Vec2{0, 0}));  // earlier shapes untouched
  EXPECT_NEAR(batchArea(b, 6), 400, 1e-2);
}

}  // namespace
}  // namespace zv::render
