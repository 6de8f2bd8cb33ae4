// Filled polygons and thick lines, appended to a batch like the other shapes.
#pragma once

#include <span>

#include "platform/render/internal/draw/shapes.h"

namespace zv::render {

// A convex polygon, points in order (either winding): a fan from the first point.
void addConvexPolygon(TriangleBatch& batch, std::span<const Vec2> points, const Fill& fill);

// A simple polygon, convex or not, by ear clipping. Repeated and collinear points are tolerated.
// Returns false and appends nothing when the outline crosses itself or has fewer than three corners.
bool addPolygon(TriangleBatch& batch, std::span<const Vec2> points, const Fill& fill);

enum class LineJoin : std::uint8_t { Miter, Bevel, Round };
enum class LineCap : std::uint8_t { Butt, Square, Round };

struct LineStyle {
  float thickness = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  bool closed = false;     // joins the last point back to the first (outlines)
  float miterLimit = 4;    // a sharper miter than thickness * limit is bevelled instead
};

// A thick line through the points, one continuous strip: the joins share vertices, so a
// semi-transparent line shows no darker overlaps at its corners.
void addPolyline(TriangleBatch& batch, std::span<const Vec2> points, const LineStyle& style, const Fill& fill);

// The same with a width and a colour per point (trails, line renderers with width and colour
// curves). `widths` and `colors` are either empty (style.thickness / white) or one per point.
void addPolyline(TriangleBatch& batch, std::span<const Vec2> points, std::span<const float> widths,
                 std::span<const Color> colors, const LineStyle& style);

}  // namespace zv::render
