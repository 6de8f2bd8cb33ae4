// The camera over the tower: it eases towards its target, which rises one level per placed block,
// and at game over it zooms out (never in) by the score so the tower shows.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "games/stack/event_links.h"

namespace zv {
class Camera;
}

namespace zv::games::stack {

class CameraController6 : public Component {
 public:
  float speed = 1.5f;
  float zoomOutFactor = 0.4f;
  float minZoomValue = 7;
  float maxZoomValue = 80;
  GameObject* startBaseBlock = nullptr;

  Vec3 startPos, targetPos;
  float heightDelta = 0;
  float defaultZoomValue = 0;
  Camera* cam = nullptr;

  void UpdatePos();
  void ResetCam();
  void GameOverHandler();
  // The size a game-over zoom heads for with this score.
  float zoomTarget(int score) const;
  bool zooming() const { return static_cast<bool>(zoom_); }

  void awake() override;
  void update() override;

 private:
  Sequence zoomOut(float target);
  SequenceHandle zoom_;
  EventLinks events_;
};

}  // namespace zv::games::stack
