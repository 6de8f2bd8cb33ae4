// Splits a simple polygon into convex pieces small enough for the physics engine.
#pragma once

#include <vector>

#include "platform/engine/internal/math.h"

namespace zv {

inline constexpr int kMaxPolygonVertices = 8;

// Pieces are counter-clockwise, convex, with at most maxVertices corners, and together cover the
// polygon exactly. The input may be in either winding; repeated and collinear corners are dropped.
// A polygon that crosses itself yields whatever ear clipping manages, possibly nothing.
std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& polygon, int maxVertices = kMaxPolygonVertices);

// Twice the signed area: positive for counter-clockwise.
float signedArea2(const std::vector<Vec2>& polygon);

}  // namespace zv
