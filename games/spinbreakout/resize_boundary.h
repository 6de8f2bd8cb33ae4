// The screen border: a closed line and an edge collider round the visible area, built a tenth of
// a second after the scene starts (once the camera has its final size). The bottom edge sits 1.7
// units above the screen's, leaving the strip below for the game's banner.
#pragma once

#include <array>

#include "platform/engine/engine.h"

namespace zv {
class Camera;
class EdgeCollider2D;
class LineRenderer;
}  // namespace zv

namespace zv::games::spinbreakout {

inline constexpr float kBannerStrip = 1.7f;

class ResizeBoundary : public Component {
 public:
  Camera* camera = nullptr;
  LineRenderer* line = nullptr;
  EdgeCollider2D* edge = nullptr;
  // top right, top left, bottom left, bottom right
  std::array<Transform*, 4> corners{};
  float buildDelay = 0.1f;

  bool isBuilt() const { return built_; }
  void Build();
  // The area inside the border, in world units (empty until built).
  Rect field() const { return field_; }

  void start() override;

 private:
  Sequence buildAfter(float seconds);
  bool built_ = false;
  Rect field_{};
};

}  // namespace zv::games::spinbreakout
