// Builds the play scene "RoundBall": the camera and its fader, the arena, the ball, the pool
// (the first play scene's pool lives on; later ones give way to it), the game manager and the
// screens: score and best on top, the pause toggle, the pause screen.
#pragma once

namespace zv {
class World;
}

namespace zv::games::roundball {

void buildPlayScene(World& world);

}  // namespace zv::games::roundball
