// Texture coordinates of the blocks: the skin repeats once every `scaleFactor` world units, so a
// block shows as much of the pattern as its size holds, and a cut shares the picture between
// the kept block and the falling piece along one split line.
//
// The box mesh has 24 vertices, four per face, in the order of Mesh::box; the table below says
// which vertex gets which coordinate (X, Y, Z = the block's local size / scaleFactor).
#pragma once

namespace zv {
class GameObject;
}

namespace zv::games::stack {

class MeshUVAdjuster {
 public:
  inline static float scaleFactor = 3;

  static void AdjustUVs(GameObject& block);
  static void CopyUVs(const GameObject& from, GameObject& to);
  // An x cut of `base` into two parts; the first part is piece1 when `negativeSide` (the
  // overhang lies on the negative side), piece2 otherwise.
  static void AjustUVsforpiecesFromX(const GameObject& base, GameObject& piece1, GameObject& piece2, bool negativeSide);
  static void AdjustUVsforpiecesFromZ(const GameObject& base, GameObject& piece1, GameObject& piece2, bool negativeSide);
};

}  // namespace zv::games::stack
