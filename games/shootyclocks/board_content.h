// What a board is drawn with: the camera, the clock and bullet templates (clock faces from shapes:
// the hand of a normal clock, a symbol per special clock), the walls and the spawn point grid.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class Camera;
}

namespace zv::games::shootyclocks {

class GameManager;

inline constexpr float kCameraSize = 5;     // half the view's height in world units
inline constexpr float kClockDiameter = 1.6f;  // at scale 1

// The background colours a board is drawn on; the last entry is never picked.
std::vector<Color> boardColors();

Camera* buildBoardCamera(World& world);
GameObject* buildClockTemplate(World& world);
GameObject* buildBulletTemplate(World& world);
// The four tagged walls inside the view's edges, under one object.
GameObject* buildWalls(World& world);
// The game manager's children: the grid of positions where Endless and FILL_GRID put clocks.
void addSpawnPoints(GameObject& gameManager);
// The manager with the scene's content set (templates, walls, the board's parent).
GameManager* buildGameManager(World& world, bool editor);

}  // namespace zv::games::shootyclocks
