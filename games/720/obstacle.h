// The turning part of an obstacle: the first child of each obstacle template. It turns about the
// screen normal at its own speed, and once the camera has left it more than 5 units behind it
// asks for a new obstacle at the far end and removes its whole template object, so the run
// always has the same number of obstacles ahead.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::run720 {

class GameManager9;

inline constexpr float kRecycleDistance = 5.0f;

class Obstacle : public Component {
 public:
  Color obstacleColor = Color::white();
  float rotation = 0;  // degrees per second, signed
  Vec3 currentEulerAngles{};
  Transform* cameraTransform = nullptr;
  GameManager9* gameManager = nullptr;
  // Given by the game manager, unique within the scene: tells obstacles apart even after one has
  // gone.
  int id = -1;

  // Gives the obstacle its camera, colour and turning speed, and paints its shapes.
  void Init(Transform* camera, const Color& color, float turningSpeed);

  // The object created from the template (this part's parent), which recycling removes.
  GameObject& templateObject() const;

  void update() override;

 private:
  bool recycled_ = false;
};

}  // namespace zv::games::run720
