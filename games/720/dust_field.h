// Faint dots scattered over the background. They stay put in the world, so while the camera
// follows the ball they drift past and show it moving; the ones it leaves behind wrap round to
// the far side. Their layout is fixed (no random draws), so they never change a seeded run.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::run720 {

class DustField : public Component {
 public:
  Transform* cameraTransform = nullptr;
  int count = 36;
  float halfWidth = 3.9f;  // a little wider than the view, so no dot pops in sight
  float halfHeight = 6.6f;

  void start() override;
  void lateUpdate() override;

 private:
  std::vector<Transform*> dots_;
};

}  // namespace zv::games::run720
