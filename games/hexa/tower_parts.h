// The world parts of a Zuro scene, built from shapes: the block templates (groups of pieces), the
// hexagon in a skin, the base of a level tower, its star lines and the gravity zone that lets go
// of the pieces left behind above the view.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::hexa {

class BlockScript;
class HexagonPlayer;
class StarLine;

// A block fills this square under its origin (its top edge), and blocks stand this far apart.
inline constexpr float kBlockSize = 3.0f;
inline constexpr float kBlockPitch = 3.1f;
inline constexpr float kHexagonRadius = 0.7f;

// The five block layouts as templates, in template order: slabs, pillars, quarters, an arch and
// a grid of nine.
std::vector<BlockScript*> buildBlockTemplates(World& world);
HexagonPlayer* buildHexagon(World& world, int skin, Vec3 position);
// A base whose top is at `topY`.
GameObject* buildBase(World& world, float topY);
StarLine* buildStarLine(World& world, int index, float y);
// A trigger across the view just above it, carried by the camera.
void buildGravityZone(World& world, Transform& camera, float localY);

}  // namespace zv::games::hexa
