// Shapes tessellated into triangles. Pure functions: each appends to a batch and returns nothing
// but what it appended, so a sprite can be tessellated once and placed with applyTransform.
//
// Coordinates are whatever the batch is drawn in (canvas units or pixels); a Rect's x, y is its
// smallest corner, which is the top-left on the y-down canvas. Angles are in degrees, from +x
// towards +y (clockwise on screen). `segments` = 0 picks a count from the radius so curves stay
// within about a third of a unit of the true arc.
#pragma once

#include <cstddef>
#include <span>

#include "platform/render/internal/draw/triangle_batch.h"

namespace zv::render {

enum class GradientDirection : std::uint8_t { None, Vertical, Horizontal };

// A solid colour or a two-colour gradient across the shape's bounding box.
struct Fill {
  Color from = Color::white();
  Color to = Color::white();
  GradientDirection direction = GradientDirection::None;

  Fill() = default;
  Fill(const Color& c) : from(c), to(c) {}  // NOLINT: a colour is a fill
  static Fill vertical(const Color& top, const Color& bottom) { return {top, bottom, GradientDirection::Vertical}; }
  static Fill horizontal(const Color& left, const Color& right) { return {left, right, GradientDirection::Horizontal}; }

 private:
  Fill(const Color& a, const Color& b, GradientDirection d) : from(a), to(b), direction(d) {}
};

// Segments for an arc of `sweepDegrees` at `radius`, the count the shapes use when given 0.
int arcSegments(float radius, float sweepDegrees);

void addRect(TriangleBatch& batch, const Rect& rect, const Fill& fill);

// `uv` is the texture area (0..1) shown; its x, y sit at the rect's x, y corner.
void addTexturedRect(TriangleBatch& batch, const Rect& rect, const Rect& uv, const Color& tint);

// The radius is clamped to half the shorter side (a pill at most).
void addRoundedRect(TriangleBatch& batch, const Rect& rect, float radius, const Fill& fill, int segmentsPerCorner = 0);

// `segments` is rounded up to a multiple of four (the circle is built from four quarter arcs).
void addCircle(TriangleBatch& batch, Vec2 center, float radius, const Fill& fill, int segments = 0);

// The band between two radii over an arc; innerRadius 0 gives a pie slice. A sweep of 360 or more
// closes the ring.
void addRing(TriangleBatch& batch, Vec2 center, float innerRadius, float outerRadius, const Fill& fill,
             float fromDegrees = 0, float toDegrees = 360, int segments = 0);

// Outlines lie inside the shape's bounds: their outer edge is the rect or circle itself.
void addCircleOutline(TriangleBatch& batch, Vec2 center, float radius, float thickness, const Fill& fill, int segments = 0);
void addRoundedRectOutline(TriangleBatch& batch, const Rect& rect, float radius, float thickness, const Fill& fill,
                           int segmentsPerCorner = 0);

// A soft shadow: a rounded rect of `color` whose edge fades to transparent over `softness` units,
// centred on the rect's edge and moved by `offset`.
void addDropShadow(TriangleBatch& batch, const Rect& rect, float radius, float softness, const Color& color,
                   Vec2 offset = {});

// Recolours vertices [firstVertex, end) with `fill` evaluated across `bounds`. The shapes use it for
// gradients; it also recolours a batch tessellated once and reused with another fill.
void applyFill(TriangleBatch& batch, std::size_t firstVertex, const Fill& fill, const Rect& bounds);

// The summed (unsigned) area of the triangles from index `firstIndex` on: the area covered when they
// don't overlap. Used to check tessellations.
float batchArea(const TriangleBatch& batch, std::size_t firstIndex = 0);

}  // namespace zv::render
