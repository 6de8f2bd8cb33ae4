// The world side of the scene: the camera, the board root with its backdrop and cell slots, the
// tile and reward-effect templates, and the energy token of the start screen.
#pragma once

#include "games/mergechain/grid_settings.h"

namespace zv {
class Camera;
class GameObject;
class World;
}  // namespace zv

namespace zv::games::mergechain {

struct BoardObjects {
  Camera* camera = nullptr;
  GameObject* board = nullptr;
  GameObject* itemTemplate = nullptr;
  GameObject* rewardEffectTemplate = nullptr;
  GameObject* energyToken = nullptr;
};

BoardObjects buildBoardObjects(World& world, const GridSettings& settings);

}  // namespace zv::games::mergechain
