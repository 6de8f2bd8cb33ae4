/*
 * Records the places an object passes through and draws them as one strip that changes width and
 * colour with age. On each late update, expired points leave the front of the deque before a new
 * one may join at the back, which keeps the points in time order. Drawing turns them into parallel
 * position, width and colour arrays, which are members so their storage can be reused between
 * frames.
 */
#include "platform/render/internal/scene/trail_renderer.h"

#include <algorithm>

#include "platform/engine/internal/transform.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/line_renderer.h"

namespace zv {

// The recorded path is left out, so a copy starts with an empty trail.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      Tintable(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      cap(other.cap) {}

double TrailRenderer::now() const { return world().time().time; }

void TrailRenderer::clear() { points_.clear(); }

Vec3 TrailRenderer::getPosition(int index) const {
  return index >= 0 && std::size_t(index) < points_.size() ? points_[std::size_t(index)].position : Vec3{};
}

float TrailRenderer::length() const { return points_.empty() ? 0.0f : float(now() - points_.front().time); }

void TrailRenderer::setColor(const Color& color) {
  // The tail keeps its own fade: only the hue moves.
  startColor = color;
  endColor = color.withAlpha(endColor.a);
}

void TrailRenderer::dropOld(double t) {
  while (!points_.empty() && t - points_.front().time > double(time)) points_.pop_front();
}

void TrailRenderer::lateUpdate() {
  const double t = now();
  dropOld(t);
  // Expiry has already run, so a trail that stops emitting still shrinks away.
  if (!emitting) return;
  const Vec3 p = transform().position();
  if (points_.empty() || (p - points_.back().position).length() >= minVertexDistance) points_.push_back({p, t});
}

// Points are kept in world space, so the real box comes from worldBounds().
Bounds TrailRenderer::localBounds() const { return {}; }

Bounds TrailRenderer::worldBounds() const {
  const Vec3 head = transform().position();
  Bounds b{head, head};
  for (const Point& p : points_) b.encapsulate(p.position);
  // The strip reaches half its width to either side of the path.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return {b.min - Vec3{pad, pad, pad}, b.max + Vec3{pad, pad, pad}};
}

void TrailRenderer::draw(RenderPass& pass) {
  // Also guards the division by time below.
  if (time <= 0) return;
  const double t = now();
  world_.clear();
  widths_.clear();
  colors_.clear();
  for (const Point& p : points_) {
    // With time 0.5, a point 0.25 s old has age 0.5 and is halfway between the start and end
    // styles.
    const float age = float(t - p.time) / time;
    if (age > 1) continue;
    world_.push_back(p.position);
    widths_.push_back(lerp(startWidth, endWidth, age));
    colors_.push_back(Color::lerp(startColor, endColor, age));
  }
  // The head follows the object between recorded points, so the trail never lags behind it.
  const Vec3 head = transform().position();
  // Skips a head that coincides with the last point, which would add a segment of almost no
  // length.
  if (emitting && (world_.empty() || (head - world_.back()).length() > 1e-5f)) {
    world_.push_back(head);
    widths_.push_back(startWidth);
    colors_.push_back(startColor);
  }
  if (world_.size() < 2) return;
  render::LineStyle style;
  style.cap = cap;
  style.join = render::LineJoin::Round;
  drawWorldStrip(pass, world_, widths_, colors_, style, screen_, screenWidths_);
}

}  // namespace zv
