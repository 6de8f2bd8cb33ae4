// The shape a sprite is drawn as, and its tessellation around the sprite's pivot in local units.
// Kept apart from the component so a renderer can re-tessellate only when the shape (or the detail
// its size on screen asks for) changes, not every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/internal/math.h"
#include "platform/render/internal/draw/triangle_batch.h"

namespace zv {

enum class SpriteShape : std::uint8_t { Rectangle, RoundedRectangle, Circle, Ring, Polygon, Image };

struct ShapeSprite {
  SpriteShape shape = SpriteShape::Rectangle;
  Vec2 size{1, 1};             // local units; circles and rings take the smaller side as diameter
  Vec2 pivot{0.5f, 0.5f};      // the object's origin as a fraction of the size
  float cornerRadius = 0.25f;  // rounded rectangles
  float ringThickness = 0.1f;  // rings: the band's width, inwards from the outer edge
  float arcFromDegrees = 0;    // circles and rings may be arcs (progress rings, spinners)
  float arcToDegrees = 360;
  std::vector<Vec2> points;    // polygons: outline around the origin (the pivot is not applied)
  Rect uv{0, 0, 1, 1};         // images: the part of the texture shown (0..1, y down the image)

  bool operator==(const ShapeSprite&) const = default;

  // The shape's extent in local units (min corner, size).
  Rect localRect() const;
  // Curve segments the shape needs when one local unit covers `pixelsPerUnit` device pixels.
  int segmentsFor(float pixelsPerUnit) const;
  // Appends the shape in white (images: with their uvs), local units, y up. `screenAligned`: the
  // shape will show unturned, so rounded rects may use the layout of plain rectangles that the
  // software renderer fills fastest (its T-junctions would crack once turned).
  void tessellate(render::TriangleBatch& out, int segments, bool screenAligned = false) const;
};

// A white rounded rect tessellated without T-junctions (horizontal bands between its left and
// right outline, `segmentsPerCorner` rows per corner), for shapes drawn turned.
void addRoundedRectBands(render::TriangleBatch& out, const Rect& rect, float radius, int segmentsPerCorner);

}  // namespace zv
