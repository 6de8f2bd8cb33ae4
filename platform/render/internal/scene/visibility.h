// Whether a box can show through a camera: the test behind culling and Renderer::isVisible().
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/internal/math.h"

namespace zv {

struct Bounds;
class Camera;
class Renderer;

// False only when the whole box lies outside one plane of the clip volume (conservative: a box
// near a corner may pass without showing).
bool boundsInView(const Bounds& worldBounds, const Mat4& worldToClip);

// Whether the camera draws objects of `layer` (bit `layer` of its culling mask).
bool cameraSeesLayer(const Camera& camera, int layer);

// The renderers of `all` the camera draws: on a layer it sees and inside its view.
void cullForCamera(const Camera& camera, const std::vector<Renderer*>& all, std::vector<Renderer*>& out);

}  // namespace zv
