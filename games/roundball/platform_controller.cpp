/*
 * Turns the arena about the screen axis at a rate independent of the frame rate, and keeps a
 * static pointer to the controller that woke last.
 */
#include "games/roundball/platform_controller.h"

#include "platform/engine/engine.h"

namespace zv::games::roundball {

float turnDirection(const Input& input) {
  if (input.touchCount() > 0) return input.touch(0).position.x > kScreenWidth / 2 ? 1.0f : -1.0f;
  const float axis = input.horizontalAxis();
  if (axis > 0) return 1;
  if (axis < 0) return -1;
  return 0;
}

void PlatformController::awake() { current_ = this; }

void PlatformController::onDestroy() {
  // A controller that woke later keeps its place when an older one is destroyed.
  if (current_ == this) current_ = nullptr;
}

void PlatformController::update() {
  const float direction = turnDirection(world().input());
  if (direction != 0) transform().rotate({0, 0, direction * rotateSpeed * Time::deltaTime()});
}

}  // namespace zv::games::roundball
