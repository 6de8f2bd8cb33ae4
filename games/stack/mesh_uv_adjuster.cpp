/*
 * Writes the blocks' texture coordinates into their meshes. AdjustUVs sets them from the block's
 * size, CopyUVs hands them on to another block, and the two cut methods copy the base's
 * coordinates to both parts, then move one edge of each to a shared split value. Both parts must
 * already have their cut sizes, as the split is worked out from them.
 */
#include "games/stack/mesh_uv_adjuster.h"

#include <initializer_list>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::stack {
namespace {

std::vector<Vec2>* uvsOf(GameObject& block) {
  auto* filter = block.getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return nullptr;
  Mesh& mesh = filter->mesh();
  // Gives every vertex a slot, so writers can index by vertex number; the const overload leaves
  // the list as it is, which is why uvAt checks bounds.
  mesh.uv.resize(mesh.vertices.size());
  return &mesh.uv;
}

const std::vector<Vec2>* uvsOf(const GameObject& block) {
  auto* filter = block.getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return nullptr;
  return &filter->sharedMesh()->uv;
}

void changed(GameObject& block) {
  if (auto* filter = block.getComponent<MeshFilter>()) filter->mesh().markChanged();
}

Vec2 uvAt(const std::vector<Vec2>& uv, std::size_t i) { return i < uv.size() ? uv[i] : Vec2{}; }

void setV(std::vector<Vec2>& uv, std::initializer_list<std::size_t> vertices, float v) {
  for (std::size_t i : vertices)
    if (i < uv.size()) uv[i].y = v;
}

void setU(std::vector<Vec2>& uv, std::initializer_list<std::size_t> vertices, float u) {
  for (std::size_t i : vertices)
    if (i < uv.size()) uv[i].x = u;
}

float worldSize(const GameObject& o, int axis) {
  const Vec3 s = o.transform().lossyScale();
  return axis == 0 ? s.x : s.z;
}

struct Parts {
  GameObject* first;
  GameObject* second;
  float split;
};

// Both parts start from the base's coordinates; the split sits where the first part's share of
// the base's size ends.
Parts startCut(const GameObject& base, GameObject& piece1, GameObject& piece2, bool negativeSide, int axis, float u0,
               float u1) {
  MeshUVAdjuster::CopyUVs(base, piece1);
  MeshUVAdjuster::CopyUVs(base, piece2);
  GameObject* first = negativeSide ? &piece1 : &piece2;
  GameObject* second = negativeSide ? &piece2 : &piece1;
  const float baseSize = worldSize(base, axis);
  // A base of size 4 with coordinates 0 to 1 and a first part of size 1 gives a split at 0.25: the
  // first part shows 0 to 0.25, the second 0.25 to 1. A base of size 0 puts the split at u0.
  const float share = baseSize != 0 ? worldSize(*first, axis) / baseSize : 0;
  return {first, second, u0 + (u1 - u0) * share};
}

}  // namespace

void MeshUVAdjuster::AdjustUVs(GameObject& block) {
  std::vector<Vec2>* uv = uvsOf(block);
  // The table below reaches vertex 23, so a smaller mesh is left untouched.
  if (!uv || uv->size() < 24) return;
  const Vec3 size = block.transform().localScale();
  // A side of 1.5 with scaleFactor 3 shows half the pattern.
  const float X = size.x / scaleFactor, Y = size.y / scaleFactor, Z = size.z / scaleFactor;
  auto set = [&](std::initializer_list<std::size_t> vertices, Vec2 value) {
    for (std::size_t i : vertices) (*uv)[i] = value;
  };
  set({0, 4, 6, 12, 19, 20}, {0, 0});
  set({1, 5, 7, 15}, {0, X});
  set({2, 10, 18, 21}, {Y, 0});
  set({3, 11}, {Y, X});
  set({8, 13}, {Z, 0});
  set({9, 14}, {Z, X});
  set({16, 23}, {0, Z});
  set({17, 22}, {Y, Z});
  changed(block);
}

void MeshUVAdjuster::CopyUVs(const GameObject& from, GameObject& to) {
  const std::vector<Vec2>* source = uvsOf(from);
  std::vector<Vec2>* target = uvsOf(to);
  if (!source || !target) return;
  *target = *source;
  // The copied list may differ in length from the target's vertices, so it is fitted to them
  // again.
  target->resize(to.getComponent<MeshFilter>()->mesh().vertices.size());
  changed(to);
}

void MeshUVAdjuster::AjustUVsforpiecesFromX(const GameObject& base, GameObject& piece1, GameObject& piece2,
                                            bool negativeSide) {
  const std::vector<Vec2>* b = uvsOf(base);
  if (!b) return;
  const float u0 = uvAt(*b, 4).y, u1 = uvAt(*b, 5).y;
  const Parts p = startCut(base, piece1, piece2, negativeSide, 0, u0, u1);
  // These vertices hold X in AdjustUVs and those of the next list hold 0, so the first part ends
  // and the second begins at the split. Vertices 16 to 23 carry only Y and Z and stay unchanged.
  setV(*uvsOf(*p.first), {1, 3, 5, 7, 9, 11, 14, 15}, p.split);
  setV(*uvsOf(*p.second), {0, 2, 4, 6, 8, 10, 12, 13}, p.split);
  changed(*p.first);
  changed(*p.second);
}

void MeshUVAdjuster::AdjustUVsforpiecesFromZ(const GameObject& base, GameObject& piece1, GameObject& piece2,
                                             bool negativeSide) {
  const std::vector<Vec2>* b = uvsOf(base);
  if (!b) return;
  const float u0 = uvAt(*b, 4).x, u1 = uvAt(*b, 8).x;
  const Parts p = startCut(base, piece1, piece2, negativeSide, 2, u0, u1);
  std::vector<Vec2>& first = *uvsOf(*p.first);
  std::vector<Vec2>& second = *uvsOf(*p.second);
  // Z lies in u on some faces but in v on vertices 16 to 23, so the split is written to both;
  // faces showing only X and Y are left alone.
  setU(first, {8, 9, 13, 14}, p.split);
  setV(first, {16, 17, 22, 23}, p.split);
  setU(second, {4, 5, 12, 15}, p.split);
  setV(second, {18, 19, 20, 21}, p.split);
  changed(*p.first);
  changed(*p.second);
}

}  // namespace zv::games::stack
