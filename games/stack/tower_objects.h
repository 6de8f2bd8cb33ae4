// The 3D side of the scene: the start block on its pedestal, the pool templates (block, falling
// piece, perfect flash) and the box mesh they share, whose faces are pre-shaded so the shape reads
// without lights: the top at full colour, the two sides the camera sees 15 % and 30 % darker.
#pragma once

#include <memory>

#include "platform/engine/engine.h"

namespace zv {
class GameObject;
class Mesh;
class World;
}  // namespace zv

namespace zv::games::stack {

// The shader of every block: the faces carry their own shading.
inline constexpr const char* kBlockShader = "Unlit";
inline constexpr Vec3 kStartBlockSize{3, 0.5f, 3};

std::shared_ptr<Mesh> shadedBoxMesh();

struct TowerObjects {
  GameObject* startBaseBlock = nullptr;
  GameObject* blockTemplate = nullptr;
  GameObject* leftoverTemplate = nullptr;
  GameObject* perfectTemplate = nullptr;
};

TowerObjects buildTowerObjects(World& world);

}  // namespace zv::games::stack
