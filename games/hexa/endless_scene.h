// Builds "MainGame": the camera with its follower, gravity zone and block spawner, the hexagon
// and the first blocks, the tapping, and the screens (play HUD, pause, game over, share). The
// back key opens the pause panel or closes it, unless the game is over.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::hexa {

class EndlessGame;

class EndlessBackKey : public Component {
 public:
  EndlessGame* game = nullptr;
  void update() override;
};

void buildEndlessScene(World& world);

}  // namespace zv::games::hexa
