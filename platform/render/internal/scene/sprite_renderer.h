// A sprite: a shape (rectangle, rounded rectangle, circle, ring, polygon) or a texture, of a size
// in local units, tinted by a colour, drawn in its sorting order. The tessellation is kept until
// the shape changes or its size on screen asks for more or fewer curve segments, so a frame of
// unchanged sprites only maps vertices.
#pragma once

#include <memory>

#include "platform/render/internal/scene/renderer.h"
#include "platform/render/internal/draw/shape_sprite.h"

namespace zv {

class Texture;

class SpriteRenderer : public Renderer, public Tintable {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  // --- shape ---
  const ShapeSprite& shape() const { return shape_; }
  void setShape(const ShapeSprite& shape);
  void setRectangle(Vec2 size);
  void setRoundedRectangle(Vec2 size, float cornerRadius);
  void setCircle(float diameter);
  void setRing(float diameter, float thickness);
  void setPolygon(std::vector<Vec2> points);
  // A texture shown over `size` local units (its pixels / 100 when size is zero).
  void setImage(std::shared_ptr<Texture> texture, Vec2 size = {}, Rect uv = {0, 0, 1, 1});
  Vec2 size() const { return shape_.size; }
  void setSize(Vec2 size);
  void setPivot(Vec2 pivot);

  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // --- look ---
  Color color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  render::BlendMode blend = render::BlendMode::Alpha;

  // Tintable
  Color tint() const override { return color_; }
  void setTint(const Color& color) override { color_ = color; }

  // Renderer
  Bounds localBounds() const override;
  void draw(RenderPass& pass) override;

 private:
  void invalidate() { cachedSegments_ = -1; }

  ShapeSprite shape_;
  std::shared_ptr<Texture> texture_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  render::TriangleBatch cache_;
  int cachedSegments_ = -1;  // -1: the cache is stale
  bool cachedAligned_ = false;
};

}  // namespace zv
