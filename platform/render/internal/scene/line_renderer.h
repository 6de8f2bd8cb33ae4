// A line through points: chain segments, aiming guides, outlines. Its width runs from startWidth
// to endWidth and its colour from startColor to endColor along the line; widths are in world
// units and the line always faces the camera.
#pragma once

#include <vector>

#include "platform/render/internal/draw/polygon.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

class LineRenderer : public Renderer, public Tintable {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);

  // Points in world units, or in the object's local space when useWorldSpace is off.
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  render::LineJoin join = render::LineJoin::Round;
  render::LineCap cap = render::LineCap::Butt;

  int positionCount() const { return int(points_.size()); }
  void setPositionCount(int count);
  void setPosition(int index, Vec3 point);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }
  void setWidth(float width) { startWidth = endWidth = width; }
  void setColor(const Color& color) { startColor = endColor = color; }

  // Tintable: the start colour; setting it colours the whole line.
  Color tint() const override { return startColor; }
  void setTint(const Color& color) override { setColor(color); }

  Bounds localBounds() const override;
  Bounds worldBounds() const override;
  void draw(RenderPass& pass) override;

 private:
  Vec3 worldPoint(std::size_t i) const;

  std::vector<Vec3> points_;
  // Reused every frame, so drawing allocates nothing once the line has its size.
  std::vector<Vec3> world_;
  std::vector<float> worldWidths_;
  std::vector<Color> colors_;
  std::vector<Vec2> screen_;
  std::vector<float> screenWidths_;
};

// Draws a strip through world points with a width and colour per point (lines and trails).
void drawWorldStrip(RenderPass& pass, const std::vector<Vec3>& points, const std::vector<float>& worldWidths,
                    const std::vector<Color>& colors, const render::LineStyle& style, std::vector<Vec2>& screenScratch,
                    std::vector<float>& widthScratch);

}  // namespace zv
