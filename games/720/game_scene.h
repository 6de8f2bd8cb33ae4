// Builds the scene "Game": the sound manager, the camera with its follower and the dust behind,
// the templates, the three managers and the screens, wired together.
#pragma once

namespace zv {
class World;
}

namespace zv::games::run720 {

// How the scene tunes the game manager (its class defaults are slower): quick enough turns and
// flights for a phone-length run.
struct SceneTuning {
  float minObstacleRotation = 45;  // degrees per second
  float maxObstacleRotation = 100;
  float playerSpeed = 8;
  float cameraXOffset = 1.6f;
  float cameraSize = 6.4f;  // half the view's height, in world units
};

void buildGameScene(World& world);

}  // namespace zv::games::run720
