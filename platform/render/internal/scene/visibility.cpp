/*
 * Picks the renderers a camera draws, by layer and then by testing their world boxes against its
 * clip volume. The clip matrix is built once per call and shared by the box tests.
 */
#include "platform/render/internal/scene/visibility.h"

#include "platform/engine/internal/game_object.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

bool boundsInView(const Bounds& b, const Mat4& m) {
  // Outcodes of the eight corners in clip space: outside when all share one outside bit.
  unsigned common = 0x3F;
  // The bits of i choose min or max per axis: i = 5 takes max x, min y, max z.
  for (int i = 0; i < 8; ++i) {
    const Vec3 p{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    unsigned code = 0;
    // Comparing with w instead of dividing by it keeps the test valid where w is zero or negative.
    if (x < -w) code |= 1;
    if (x > w) code |= 2;
    if (y < -w) code |= 4;
    if (y > w) code |= 8;
    if (z < -w) code |= 16;
    if (z > w) code |= 32;
    common &= code;
    // Further corners can only clear bits, so the answer is settled here.
    if (common == 0) return true;
  }
  return common == 0;
}

bool cameraSeesLayer(const Camera& camera, int layer) {
  // Keeps the shift below within 32 bits.
  if (layer < 0 || layer > 31) return false;
  return (camera.cullingMask >> unsigned(layer)) & 1u;
}

void cullForCamera(const Camera& camera, const std::vector<Renderer*>& all, std::vector<Renderer*>& out) {
  out.clear();
  const Mat4 clip = camera.worldToClipMatrix();
  for (Renderer* r : all) {
    if (!cameraSeesLayer(camera, r->gameObject().layer())) continue;
    if (boundsInView(r->worldBounds(), clip)) out.push_back(r);
  }
}

}  // namespace zv
