// Nine-way placement of a thing inside a box: texts in their rect, children in a layout group.
#pragma once

#include <cstdint>

#include "platform/engine/internal/math.h"

namespace zv::ui {

enum class Align : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// 0 / 0.5 / 1 across (left to right) and up (bottom to top), the way anchors and pivots count.
constexpr Vec2 alignFactor(Align a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Where a box of `size` sits inside `outer` with that alignment.
constexpr Rect alignedIn(const Rect& outer, Vec2 size, Align a) {
  const Vec2 f = alignFactor(a);
  return {outer.x + (outer.w - size.x) * f.x, outer.y + (outer.h - size.y) * f.y, size.x, size.y};
}

}  // namespace zv::ui
