// The world-space objects of Darar Aziz: the arena (its floor, the wall "Circle0" with its
// collider, the marks that show it turning), the ball, and the pool's templates: "spike",
// "point", "WallHit" and "Dead".
#pragma once

#include <vector>

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::games::roundball {

inline constexpr float kBallRadius = 0.18f;
inline constexpr float kSpikeHeight = 0.46f;
inline constexpr float kSpikeBase = 0.4f;
inline constexpr float kPointRadius = 0.2f;

// How the scene tunes the ball (the kicks of the launch act on its mass).
struct BallTuning {
  float mass = 0.12f;
  float gravityScale = 0.05f;
  float bounciness = 1;
};

// "Platform": the arena with PlatformController, turned by the player, and beside it the wall
// "Circle0" with its collider, which needs no turning.
GameObject* buildArena(World& world, float radius);
// "Ball", at rest at `y` above the arena's centre; its BallController is left for the scene to wire.
GameObject* buildBall(World& world, float y, const BallTuning& tuning);
// The pool's templates, in the order of its preload counts.
std::vector<GameObject*> buildPoolTemplates(World& world);
// The menu's emblem: a small arena with a few spikes and a ball, turning slowly, no physics.
GameObject* buildMenuEmblem(World& world, float radius);

}  // namespace zv::games::roundball
