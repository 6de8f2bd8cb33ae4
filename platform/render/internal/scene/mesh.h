// Triangle meshes in 3D: positions, texture coordinates, optional vertex colours, triangles.
//
// Front faces: a triangle (a, b, c) faces the way of (b - a) x (c - a). Texture coordinates have
// v running up the picture (0 = its bottom row) and repeat outside 0..1.
//
// Mesh::box builds the textured box of the stacking game: 24 vertices, four per face, in this
// fixed order (positions for a unit box centred on the origin):
//   0-3   front (+z)   (+x,-y) (-x,-y) (+x,+y) (-x,+y)
//   4-5   top (+y)     (+x,-z) (-x,-z)         and 8-9: (+x,+z) (-x,+z)
//   6-7   back (-z)    (+x,-y) (-x,-y)         and 10-11: (+x,+y) (-x,+y)
//   12-15 bottom (-y)  (+x,-z) (+x,+z) (-x,+z) (-x,-z)
//   16-19 left (-x)    (-y,+z) (+y,+z) (+y,-z) (-y,-z)
//   20-23 right (+x)   (-y,-z) (+y,-z) (+y,+z) (-y,+z)
// Within each face u runs along y (front, back, left, right) or z (top, bottom) and v along x
// (front, back, top, bottom) or z (left, right), which is what the texture-coordinate tables of
// the stacking game assume.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/internal/math.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

enum class BoxFace : std::uint8_t { Front, Top, Back, Bottom, Left, Right };

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;               // one per vertex, or empty
  std::vector<Color> colors;          // one per vertex, or empty (white)
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  // The mesh is one convex solid (a box): it is ordered as a whole against other meshes, and
  // back-face culling alone hides its far side.
  bool convex = false;

  Bounds bounds() const;
  // Call after changing the arrays, so renderers refresh what they derived from them.
  void markChanged() { ++revision_; }
  std::uint32_t revision() const { return revision_; }

  // A box of `size` centred on the origin, each face showing all of the texture (0..1).
  static std::shared_ptr<Mesh> box(Vec3 size = {1, 1, 1});
  // The same with a part of the texture for each face, indexed by BoxFace.
  static std::shared_ptr<Mesh> box(Vec3 size, const std::array<Rect, 6>& faceUv);
  // A flat rectangle in the x-y plane facing -z (towards a camera at negative z).
  static std::shared_ptr<Mesh> quad(Vec2 size = {1, 1});

  // The vertex indices of one face of a box mesh, in the order above.
  static std::array<std::uint32_t, 4> boxFaceVertices(BoxFace face);

 private:
  std::uint32_t revision_ = 0;
};

}  // namespace zv
