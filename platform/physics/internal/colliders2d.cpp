/*
 * Feeds each kind of 2D shape to a sink in local space, adding the offset on the way out so that
 * stored geometry stays free of it. Setters store the new geometry before marking the shape
 * changed.
 */
#include "platform/physics/internal/colliders2d.h"

#include "platform/physics/internal/convex_decomposition.h"

namespace zv {

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::describeShape(ShapeSink2D& sink) const {
  Vec2 h = size_ * 0.5f, o = offset();
  // Counter-clockwise for positive sizes: size (2, 4) without offset starts at (-1, -2), then (1,
  // -2).
  const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  sink.polygon(corners, 4);
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::describeShape(ShapeSink2D& sink) const { sink.circle(offset(), radius_); }

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  pieces_ = decomposeConvex(points_);
  shapeChanged();
}

void PolygonCollider2D::describeShape(ShapeSink2D& sink) const {
  Vec2 o = offset();
  for (const auto& piece : pieces_) {
    // Keeps the copy below within its fixed array.
    if (piece.size() > static_cast<std::size_t>(kMaxPolygonVertices)) continue;
    Vec2 moved[kMaxPolygonVertices];
    for (std::size_t i = 0; i < piece.size(); ++i) moved[i] = piece[i] + o;
    sink.polygon(moved, static_cast<int>(piece.size()));
  }
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::describeShape(ShapeSink2D& sink) const {
  Vec2 o = offset();
  // Starting at 1 means n points give n - 1 segments, and none for an empty or single-point list.
  for (std::size_t i = 1; i < points_.size(); ++i) sink.segment(points_[i - 1] + o, points_[i] + o);
}

}  // namespace zv
