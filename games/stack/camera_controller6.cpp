/*
 * Raises the camera as the stack grows and zooms it out at game over. Callers move only targetPos,
 * and update glides towards it every frame; the zoom runs as a separate sequence that ResetCam
 * cancels.
 */
#include "games/stack/camera_controller6.h"

#include <algorithm>

#include "games/stack/game_manager6.h"
#include "games/stack/score_and_cash_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::stack {
namespace {

// The zoom stops this close to its target.
constexpr float kZoomSlack = 0.3f;

}  // namespace

void CameraController6::awake() {
  cam = gameObject().getComponent<Camera>();
  if (cam) defaultZoomValue = cam->orthographicSize;
  // The position and zoom found here are what ResetCam restores. The step per block is the base
  // block's world height.
  startPos = targetPos = transform().position();
  if (startBaseBlock) heightDelta = startBaseBlock->transform().lossyScale().y;
  if (auto* game = GameManager6::Instance()) {
    events_.add(game->GameInitialized.scoped([this] { ResetCam(); }));
    events_.add(game->GameOver.scoped([this] { GameOverHandler(); }));
  }
}

void CameraController6::update() {
  // Covers a share of the remaining way: speed 2 and 0.02 s give 4 percent. The cap at 1 stops a
  // long frame from overshooting.
  transform().setPosition(lerp(transform().position(), targetPos, std::min(1.0f, Time::deltaTime() * speed)));
}

void CameraController6::UpdatePos() { targetPos.y += heightDelta; }

void CameraController6::ResetCam() {
  if (zoom_) stopSequence(zoom_);
  zoom_ = {};
  targetPos = startPos;
  transform().setPosition(startPos);
  if (cam) cam->orthographicSize = defaultZoomValue;
}

float CameraController6::zoomTarget(int score) const {
  // std::clamp needs minZoomValue to be no greater than maxZoomValue.
  return std::clamp(zoomOutFactor * float(score), minZoomValue, maxZoomValue);
}

void CameraController6::GameOverHandler() {
  const auto* score = ScoreAndCashManager::Instance();
  const float target = zoomTarget(score ? score->currentScore : 0);
  // The camera only ever zooms out here, so a view already wide enough is left alone.
  if (!cam || cam->orthographicSize >= target - kZoomSlack) return;
  if (zoom_) stopSequence(zoom_);
  zoom_ = startSequence(zoomOut(target));
}

Sequence CameraController6::zoomOut(float target) {
  // Each step covers only part of the gap, so the slack ends the loop: a target of 10 stops at
  // about 9.7.
  while (cam && cam->orthographicSize < target - kZoomSlack) {
    cam->orthographicSize = lerp(cam->orthographicSize, target, std::min(1.0f, Time::deltaTime() * speed));
    co_await NextFrame{};
  }
  zoom_ = {};
}

}  // namespace zv::games::stack
