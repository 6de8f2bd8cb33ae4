// The templates of 720's scene: the obstacle shapes (ring, bar, cross, triangle, square, star),
// each with colliders that match its outline and some with coins, and the ball.
//
// An obstacle template is a root object whose first child, "Obstacle", carries the Obstacle
// part, the shape's sprites and colliders and the tag "Obstacle"; its children are the pin it
// turns about and its coins (tag "Coin", triggers).
#pragma once

#include <vector>

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::games::run720 {

// The ball's radius and the largest reach of any obstacle (coins included) from its centre:
// the camera is sized so that an obstacle is out of view before it is recycled.
inline constexpr float kBallRadius = 0.25f;
inline constexpr float kObstacleReach = 1.35f;

std::vector<GameObject*> buildObstacleTemplates(World& world);
GameObject* buildBallTemplate(World& world);

}  // namespace zv::games::run720
