// Position, rotation and scale in the plane, applied to the vertices a shape just appended, so
// shapes are tessellated once around their own origin and placed afterwards.
#pragma once

#include <cmath>
#include <cstddef>

#include "platform/render/internal/draw/triangle_batch.h"

namespace zv::render {

struct Transform2D {
  Vec2 position;
  float rotationDegrees = 0;  // from +x towards +y
  Vec2 scale{1, 1};

  Vec2 apply(Vec2 p) const {
    const float rad = rotationDegrees * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 q{p.x * scale.x, p.y * scale.y};
    return {position.x + q.x * c - q.y * s, position.y + q.x * s + q.y * c};
  }
};

// Transforms vertices [firstVertex, end) of the batch: scale, then rotate, then move.
inline void applyTransform(TriangleBatch& batch, std::size_t firstVertex, const Transform2D& t) {
  const float rad = t.rotationDegrees * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  for (std::size_t i = firstVertex; i < batch.vertices.size(); ++i) {
    Vec2& p = batch.vertices[i].position;
    const float x = p.x * t.scale.x, y = p.y * t.scale.y;
    p = {t.position.x + x * c - y * s, t.position.y + x * s + y * c};
  }
}

}  // namespace zv::render
