// The loading overlays of the hub (`yukleniyor`, `uploading`): a dim layer that takes every tap,
// with a spinning ring that appears only after 0.1 s, so quick answers never flash a spinner and
// slow ones never look frozen.
#pragma once

#include "platform/ui/ui.h"

namespace zv::app {

// A ring arc turning at a steady pace on unscaled time.
class SpinnerRing : public ui::Graphic {
 public:
  SpinnerRing() { raycastTarget = false; }
  float thickness = 14;
  float sweepDegrees = 260;
  float degreesPerSecond = 300;
  Color trackColor = Color{1, 1, 1, 0.12f};
  void draw(render::DrawContext& dc, const Rect& rect) override;
};

// On the overlay object: shows its spinner child once the overlay has been up for the delay.
class LoadingOverlay : public Component {
 public:
  GameObject* spinner = nullptr;
  float delaySeconds = 0.1f;
  void onEnable() override;
  void update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace zv::app
