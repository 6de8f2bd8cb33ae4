/*
 * Works out a world position, width and colour for each point of a line, then projects them and
 * passes the strip to the polyline builder. LineRenderer::draw fills the member scratch vectors
 * and drawWorldStrip turns world widths into screen widths. Local-space points are transformed
 * anew at each draw, so the line follows its object.
 */
#include "platform/render/internal/scene/line_renderer.h"

#include <algorithm>

#include "platform/engine/internal/transform.h"

namespace zv {

// The scratch vectors are left out, as draw sizes them itself.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderer(other),
      Tintable(other),
      useWorldSpace(other.useWorldSpace),
      loop(other.loop),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      join(other.join),
      cap(other.cap),
      points_(other.points_) {}

// A negative count empties the line; growing it keeps the existing points.
void LineRenderer::setPositionCount(int count) { points_.resize(std::size_t(std::max(0, count))); }

void LineRenderer::setPosition(int index, Vec3 point) {
  if (index >= 0 && std::size_t(index) < points_.size()) points_[std::size_t(index)] = point;
}

Vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && std::size_t(index) < points_.size() ? points_[std::size_t(index)] : Vec3{};
}

Vec3 LineRenderer::worldPoint(std::size_t i) const {
  return useWorldSpace ? points_[i] : transform().transformPoint(points_[i]);
}

Bounds LineRenderer::localBounds() const {
  if (points_.empty()) return {};
  Bounds b{points_.front(), points_.front()};
  for (const Vec3& p : points_) b.encapsulate(p);
  return b;
}

Bounds LineRenderer::worldBounds() const {
  if (points_.empty()) return {transform().position(), transform().position()};
  Bounds b{worldPoint(0), worldPoint(0)};
  for (std::size_t i = 1; i < points_.size(); ++i) b.encapsulate(worldPoint(i));
  // Half the wider end is added on all axes because the line turns to face the camera: widths 0.1
  // and 0.4 pad by 0.2.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return {b.min - Vec3{pad, pad, pad}, b.max + Vec3{pad, pad, pad}};
}

void drawWorldStrip(RenderPass& pass, const std::vector<Vec3>& points, const std::vector<float>& worldWidths,
                    const std::vector<Color>& colors, const render::LineStyle& style, std::vector<Vec2>& screen,
                    std::vector<float>& widths) {
  screen.resize(points.size());
  widths.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Leaving before beginGeometry means no batch is left open.
    if (!pass.project(points[i], screen[i])) return;  // a line reaching behind the camera is not drawn
    widths[i] = worldWidths[i] * pass.screenScaleAt(points[i]);
  }
  render::addPolyline(pass.dc.beginGeometry(), screen, widths, colors, style);
  pass.dc.endGeometry();
}

void LineRenderer::draw(RenderPass& pass) {
  const std::size_t n = points_.size();
  if (n < 2) return;
  // Width and colour follow the distance along the line, as authored curves do.
  world_.resize(n);
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    world_[i] = worldPoint(i);
    if (i > 0) total += (world_[i] - world_[i - 1]).length();
  }
  worldWidths_.resize(n);
  colors_.resize(n);
  float along = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) along += (world_[i] - world_[i - 1]).length();
    // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide the index sets t
    // instead, and n >= 2 keeps n - 1 above zero. The closing segment of a loop is not measured.
    const float t = total > 0 ? along / total : float(i) / float(n - 1);
    worldWidths_[i] = lerp(startWidth, endWidth, t);
    colors_[i] = Color::lerp(startColor, endColor, t);
  }
  render::LineStyle style;
  style.closed = loop;
  style.join = join;
  style.cap = cap;
  drawWorldStrip(pass, world_, worldWidths_, colors_, style, screen_, screenWidths_);
}

}  // namespace zv
