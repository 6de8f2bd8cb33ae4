/*
 * Draws a shape or a textured rectangle from a cached triangle mesh. The shape setters edit a copy
 * of the current shape and pass it to setShape(), which marks the mesh stale only on a real
 * change. draw() then picks the curve detail for the size on screen, rebuilds the mesh if needed
 * and hands it to the pass. Colour, flips and texture are applied at draw time and need no
 * invalidation.
 */
#include "platform/render/internal/scene/sprite_renderer.h"

#include <cmath>

#include "platform/engine/internal/transform.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/draw/material.h"

namespace zv {

namespace {
constexpr float kPixelsPerUnit = 100;  // an image without a size shows 100 of its pixels per unit
}

// The mesh is not copied: the new sprite starts with a stale cache and tessellates on its first
// draw.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      blend(other.blend),
      shape_(other.shape_),
      texture_(other.texture_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_) {}

void SpriteRenderer::setShape(const ShapeSprite& shape) {
  if (shape == shape_) return;
  shape_ = shape;
  invalidate();
}

void SpriteRenderer::setRectangle(Vec2 size) {
  // Starting from the current shape keeps the fields not set here, such as the pivot.
  ShapeSprite s = shape_;
  s.shape = SpriteShape::Rectangle;
  s.size = size;
  setShape(s);
}

void SpriteRenderer::setRoundedRectangle(Vec2 size, float cornerRadius) {
  ShapeSprite s = shape_;
  s.shape = SpriteShape::RoundedRectangle;
  s.size = size;
  s.cornerRadius = cornerRadius;
  setShape(s);
}

void SpriteRenderer::setCircle(float diameter) {
  ShapeSprite s = shape_;
  s.shape = SpriteShape::Circle;
  s.size = {diameter, diameter};
  setShape(s);
}

void SpriteRenderer::setRing(float diameter, float thickness) {
  ShapeSprite s = shape_;
  s.shape = SpriteShape::Ring;
  s.size = {diameter, diameter};
  s.ringThickness = thickness;
  setShape(s);
}

void SpriteRenderer::setPolygon(std::vector<Vec2> points) {
  ShapeSprite s = shape_;
  s.shape = SpriteShape::Polygon;
  s.points = std::move(points);
  setShape(s);
}

void SpriteRenderer::setImage(std::shared_ptr<Texture> texture, Vec2 size, Rect uv) {
  texture_ = std::move(texture);
  ShapeSprite s = shape_;
  s.shape = SpriteShape::Image;
  // Only the part chosen by uv counts: a 200 x 100 texture with a uv width of 0.5 and height of 1
  // becomes 1 x 1 units. Without a texture a zero size stays zero.
  if (size == Vec2{} && texture_)
    size = {float(texture_->width()) * uv.w / kPixelsPerUnit, float(texture_->height()) * uv.h / kPixelsPerUnit};
  s.size = size;
  s.uv = uv;
  setShape(s);
}

void SpriteRenderer::setSize(Vec2 size) {
  ShapeSprite s = shape_;
  s.size = size;
  setShape(s);
}

void SpriteRenderer::setPivot(Vec2 pivot) {
  ShapeSprite s = shape_;
  s.pivot = pivot;
  setShape(s);
}

Bounds SpriteRenderer::localBounds() const {
  const Rect r = shape_.localRect();
  Bounds b{{r.x, r.y, 0}, {r.x + r.w, r.y + r.h, 0}};
  // Mirroring swaps the ends as well as their signs, so min stays below max: -1..3 becomes -3..1.
  if (flipX_) b = {{-b.max.x, b.min.y, 0}, {-b.min.x, b.max.y, 0}};
  if (flipY_) b = {{b.min.x, -b.max.y, 0}, {b.max.x, -b.min.y, 0}};
  return b;
}

void SpriteRenderer::draw(RenderPass& pass) {
  if (color_.a <= 0) return;
  render::TextureHandle handle;
  if (shape_.shape == SpriteShape::Image) {
    if (!texture_) return;
    handle = pass.handleOf(*texture_);
    if (!handle) return;
  }
  Mat4 m = transform().localToWorld();
  // Multiplied on the right, so the mirroring happens about the local origin, before the object's
  // own turn and position.
  if (flipX_ || flipY_) m = m * Mat4::scale({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1});
  // Detail follows the size on screen: device pixels per local unit at the sprite.
  const float scale = pass.screenScaleAt(m.transformPoint({0, 0, 0})) * pass.dc.pixelsPerUnit() *
                      std::sqrt(std::fabs(m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0)));
  // The root of the determinant averages uneven scaling: 2 by 8 counts as 4. Its absolute value is
  // taken because a single flip makes it negative.
  const int segments = shape_.segmentsFor(scale);
  // Unturned on screen: an orthographic camera and no turn about the view axis.
  bool aligned = false;
  if (pass.orthographic) {
    const render::Affine2D a = pass.planeToScreen(m);
    // b and c are the parts of each local axis that cross over to the other screen axis. A quarter
    // turn fails the test too, since a and d are then near zero.
    aligned = std::fabs(a.b) < 1e-4f * std::fabs(a.a) && std::fabs(a.c) < 1e-4f * std::fabs(a.d);
  }
  // Both values shape the mesh, so a change in either rebuilds it. A stale cache holds -1
  // segments, which forces the rebuild after an edit.
  if (segments != cachedSegments_ || aligned != cachedAligned_) {
    cache_.clear();
    shape_.tessellate(cache_, segments, aligned);
    cachedSegments_ = segments;
    cachedAligned_ = aligned;
  }
  pass.drawLocalBatch(cache_, m, color_, handle, blend);
}

}  // namespace zv
