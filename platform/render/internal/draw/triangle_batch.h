// A growing list of indexed triangles. Shape functions append to one; the device draws one.
// Clearing keeps the capacity, so a batch reused frame after frame stops allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/internal/draw/types.h"

namespace zv::render {

struct TriangleBatch {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, into `vertices`

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  std::size_t triangleCount() const { return indices.size() / 3; }

  std::uint32_t addVertex(Vec2 position, Rgba8 color, Vec2 uv = {}) {
    vertices.push_back({position, color, uv});
    return std::uint32_t(vertices.size() - 1);
  }
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Corners in order around the quad; split along a-c. SDL's software renderer recognises this
  // layout (two triangles sharing the diagonal, one colour, axis-aligned) and fills it as a
  // rectangle, far faster than rasterising two triangles.
  void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
  }
};

}  // namespace zv::render
