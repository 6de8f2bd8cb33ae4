// The play field of the scene: the camera with its shake, the border, the ring with the core, its
// arcs and the ball, the bouncing and deadly objects round it, the spawn points and the managers
// of the tiles.
#pragma once

#include "games/spinbreakout/scene_content.h"

namespace zv::tovik {
class CameraControlle15;
}

namespace zv::games::spinbreakout {

class CircleBreakControl;
class PlayerControlle15;
class SpawnerBreakContain;

struct Field {
  Camera* camera = nullptr;
  tovik::CameraControlle15* follow = nullptr;
  CircleBreakControl* ring = nullptr;
  PlayerControlle15* ball = nullptr;
  SpawnerBreakContain* spawner = nullptr;
  GameObject* menuCoins = nullptr;  // the two spinning coins beside the characters button
};

Field buildField(World& world, const Tuning& tuning);

}  // namespace zv::games::spinbreakout
