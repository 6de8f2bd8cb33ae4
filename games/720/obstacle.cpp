#include "games/720/obstacle.h"

#include <cmath>

#include "games/720/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::run720 {

void Obstacle::Init(Transform* camera, const Color& color, float turningSpeed) {
  cameraTransform = camera;
  obstacleColor = color;
  rotation = turningSpeed;
  currentEulerAngles = transform().localEulerAngles();
  // Only the shapes on this object take the colour; pins and coins below keep their own.
  for (auto* sprite : gameObject().getComponents<SpriteRenderer>()) sprite->setColor(color);
}

GameObject& Obstacle::templateObject() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

void Obstacle::update() {
  // Kept within one turn so a long run loses no precision.
  currentEulerAngles.z = std::fmod(currentEulerAngles.z + rotation * Time::deltaTime(), 360.0f);
  transform().setLocalEulerAngles(currentEulerAngles);
  if (recycled_ || !cameraTransform) return;
  if (cameraTransform->position().x - transform().position().x > kRecycleDistance) {
    recycled_ = true;
    if (gameManager) gameManager->CreateObstacle();
    world().destroy(&templateObject());
  }
}

}  // namespace zv::games::run720
