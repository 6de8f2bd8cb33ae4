#include "games/720/camera_follow.h"

#include "games/720/ui_manager.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {

void CameraFollowTarget::lateUpdate() {
  if (!target || !uiManager || uiManager->state() != GameState9::PLAYING) return;
  // A long frame closes the whole gap rather than overshooting it.
  const float t = clamp01(speed * Time::deltaTime());
  Vec3 at = transform().position();
  const float goal = target->position().x + xOffset;
  if (at.x < goal) {
    at.x = lerp(at.x, goal, t);
    transform().setPosition(at);
  }
}

}  // namespace zv::games::run720
