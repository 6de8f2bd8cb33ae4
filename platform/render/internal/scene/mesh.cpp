/*
 * Builds box and quad meshes and measures the bounds of a mesh. A box scales a table of unit
 * positions and places each vertex's texture corner inside the rect of its face. The position
 * table, the triangle table, faceOfVertex and boxFaceVertices share one vertex numbering, so they
 * must change together.
 */
#include "platform/render/internal/scene/mesh.h"

namespace zv {

namespace {

// Positions of the 24 box vertices (unit box) and, per vertex, which corner of the face's texture
// rect it takes: (0 or 1 along u, 0 or 1 along v).
struct BoxVertex {
  Vec3 p;
  float u, v;
};

// Each of the eight corners appears three times, once per adjoining face, because each face needs
// its own texture coordinates.
constexpr BoxVertex kBox[24] = {
    {{0.5f, -0.5f, 0.5f}, 0, 0},   {{-0.5f, -0.5f, 0.5f}, 0, 1},  {{0.5f, 0.5f, 0.5f}, 1, 0},
    {{-0.5f, 0.5f, 0.5f}, 1, 1},   {{0.5f, 0.5f, -0.5f}, 0, 0},   {{-0.5f, 0.5f, -0.5f}, 0, 1},
    {{0.5f, -0.5f, -0.5f}, 0, 0},  {{-0.5f, -0.5f, -0.5f}, 0, 1}, {{0.5f, 0.5f, 0.5f}, 1, 0},
    {{-0.5f, 0.5f, 0.5f}, 1, 1},   {{0.5f, 0.5f, -0.5f}, 1, 0},   {{-0.5f, 0.5f, -0.5f}, 1, 1},
    {{0.5f, -0.5f, -0.5f}, 0, 0},  {{0.5f, -0.5f, 0.5f}, 1, 0},   {{-0.5f, -0.5f, 0.5f}, 1, 1},
    {{-0.5f, -0.5f, -0.5f}, 0, 1}, {{-0.5f, -0.5f, 0.5f}, 0, 1},  {{-0.5f, 0.5f, 0.5f}, 1, 1},
    {{-0.5f, 0.5f, -0.5f}, 1, 0},  {{-0.5f, -0.5f, -0.5f}, 0, 0}, {{0.5f, -0.5f, -0.5f}, 0, 0},
    {{0.5f, 0.5f, -0.5f}, 1, 0},   {{0.5f, 0.5f, 0.5f}, 1, 1},    {{0.5f, -0.5f, 0.5f}, 0, 1},
};

// Two triangles per face, wound so that (b - a) x (c - a) points out of the box.
constexpr std::uint32_t kBoxTriangles[36] = {0,  2,  3,  0,  3,  1,  8,  4,  5,  8,  5,  9,
                                             10, 6,  7,  10, 7,  11, 12, 13, 14, 12, 14, 15,
                                             16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23};

// Top and back interleave, so 8 to 11 must be caught before the i < 16 test, which would call them
// bottom.
BoxFace faceOfVertex(std::uint32_t i) {
  if (i < 4) return BoxFace::Front;
  if (i < 6 || i == 8 || i == 9) return BoxFace::Top;
  if (i < 8 || i == 10 || i == 11) return BoxFace::Back;
  if (i < 16) return BoxFace::Bottom;
  if (i < 20) return BoxFace::Left;
  return BoxFace::Right;
}

}  // namespace

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starting from a vertex keeps the origin out of the box unless the mesh reaches it.
  Bounds b{vertices.front(), vertices.front()};
  for (const Vec3& v : vertices) b.encapsulate(v);
  return b;
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
  std::array<Rect, 6> whole;
  whole.fill(Rect{0, 0, 1, 1});
  return box(size, whole);
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size, const std::array<Rect, 6>& faceUv) {
  auto mesh = std::make_shared<Mesh>();
  mesh->convex = true;
  for (std::uint32_t i = 0; i < 24; ++i) {
    const BoxVertex& v = kBox[i];
    mesh->vertices.push_back(v.p.scaled(size));
    const Rect& r = faceUv[std::size_t(faceOfVertex(i))];
    // A rect with x = 0.25 and w = 0.5 maps the corners u = 0 and 1 to 0.25 and 0.75.
    mesh->uv.push_back({r.x + v.u * r.w, r.y + v.v * r.h});
  }
  mesh->triangles.assign(std::begin(kBoxTriangles), std::end(kBoxTriangles));
  return mesh;
}

std::shared_ptr<Mesh> Mesh::quad(Vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->convex = true;
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  mesh->vertices = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Facing -z: (b - a) x (c - a) of (0, 2, 1) is (0, 0, -1).
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  return mesh;
}

// Front, top and back list their corners in two rows, while bottom, left and right go round the
// face, so the same slot can be a different texture corner on another face.
std::array<std::uint32_t, 4> Mesh::boxFaceVertices(BoxFace face) {
  switch (face) {
    case BoxFace::Front: return {0, 1, 2, 3};
    case BoxFace::Top: return {4, 5, 8, 9};
    case BoxFace::Back: return {6, 7, 10, 11};
    case BoxFace::Bottom: return {12, 13, 14, 15};
    case BoxFace::Left: return {16, 17, 18, 19};
    case BoxFace::Right: return {20, 21, 22, 23};
  }
  return {0, 0, 0, 0};
}

}  // namespace zv
