// The concrete 2D shapes. Sizes are in the object's local units; the object's scale applies.
#pragma once

#include <vector>

#include "platform/physics/internal/collider2d.h"

namespace zv {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  void describeShape(ShapeSink2D& sink) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  // Under a non-uniform scale the circle takes the larger of the two axis scales.
  float radius() const { return radius_; }
  void setRadius(float radius);
  void describeShape(ShapeSink2D& sink) const override;

 private:
  float radius_ = 0.5f;
};

// A simple polygon (no self-crossing), concave allowed, in either winding order. It is split into
// convex pieces once per change of points.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void describeShape(ShapeSink2D& sink) const override;

 private:
  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
};

// An open chain of two-sided segments through the points; repeat the first point at the end to
// close it. Ray casts hit the segments; point queries never do, as a chain has no inside.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void describeShape(ShapeSink2D& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace zv
