// This game's scene data: the play colours, the tuning of the ball and the ring, the layouts of
// the container templates and the place of everything on the field. The field is the camera's
// view, 10.8 by 19.2 units round the origin; the ring turns in the middle.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv {
class Camera;
class GameObject;
class World;
}  // namespace zv

namespace zv::games::spinbreakout {

inline constexpr const char* kSceneName = "SpinBreakout";

struct Tuning {
  float moveForce = 450;     // 9 units a second at the 50 Hz physics step
  float angularSpeed = 150;  // degrees a second
  float cameraSize = 9.6f;   // half the view's height
  float slideSeconds = 1;
};

namespace palette {
using ui::theme::rgb;
inline constexpr Color kCore = rgb(0xFF5C7A);        // the deadly core and the deadly spikes
inline constexpr Color kCoreDeep = rgb(0x8C1D3A);
inline constexpr Color kPaddle = rgb(0x4CC9F0);       // the ring's bouncing arcs
inline constexpr Color kOrbit = rgb(0xB9B5E0, 0.18f);  // the faint circle the arcs run on
inline constexpr Color kBouncer = rgb(0xB388FF);
inline constexpr Color kBorder = rgb(0x4A44A0);
inline constexpr Color kBall = rgb(0xFFFFFF);
inline constexpr Color kTrail = rgb(0x4CC9F0);
inline constexpr Color kDeflector = rgb(0xF7C948);
inline constexpr Color kTileText = rgb(0x120E33);
inline constexpr Color kStrip = rgb(0x0B0822, 0.55f);  // the banner's strip under the border
inline constexpr Color kCoin = rgb(0xF7C948);
inline constexpr Color kCoinRim = rgb(0xC99A1E);
// The tile colours, the colour of number n at n-1: five colours, numbers 1 to 4.
std::vector<Color> tileColors();
}  // namespace palette

// A container layout, top row first: '.' is no tile, a digit d a tile of random number from 1 to
// d (1: always 1).
struct ContainerLayout {
  std::string_view name;
  std::vector<std::string_view> rows;
};
std::vector<ContainerLayout> containerLayouts();

inline constexpr float kTileWidth = 1.0f;
inline constexpr float kTileHeight = 0.56f;
inline constexpr float kTileStepX = 1.1f;
inline constexpr float kTileStepY = 0.66f;
inline constexpr float kBallRadius = 0.22f;
inline constexpr float kCoreRadius = 0.85f;
inline constexpr float kPaddleRadius = 1.85f;  // the arcs' middle line
inline constexpr float kPaddleThickness = 0.3f;
inline constexpr int kPaddleArcs = 3;
inline constexpr int kPaddleColliderSteps = 5;
inline constexpr float kPaddleArcDegrees = 100;  // three arcs and three gaps of 20 degrees
// Where the containers rest: their centres, above and below the ring.
inline constexpr float kTopContainerY = 5.0f;
inline constexpr float kBottomContainerY = -4.9f;
inline constexpr float kSpawnOffY = 13.0f;  // the spawn points, out of view
// The start screen's coins, beside the characters button (5.7 units below the middle).
inline constexpr float kMenuCoinX = 3.75f;
inline constexpr float kMenuCoinY = -5.95f;

// The templates the scene makes copies of.
GameObject* buildBurstTemplate(World& world);
GameObject* buildDeflectorTemplate(World& world);
std::vector<GameObject*> buildContainerTemplates(World& world, GameObject* burst);

}  // namespace zv::games::spinbreakout
