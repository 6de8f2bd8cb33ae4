// Whole-screen effects: the fade overlay drawn over everything (scene changes, the round-ball
// fader) and the blur of a camera's picture (behind pause and game-over screens).
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/internal/math.h"
#include "platform/render/internal/draw/image.h"

namespace zv::render {
class DrawContext;
}

namespace zv {

class FadeOverlay {
 public:
  Color color = Color::black();

  float alpha() const { return alpha_; }
  // Jumps to an opacity (stops a running fade).
  void setAlpha(float alpha);
  // Moves the opacity to `target` over `seconds` of real time (a paused game still fades).
  void fadeTo(float target, float seconds, std::function<void()> onDone = nullptr);
  void fadeOut(float seconds, std::function<void()> onDone = nullptr) { fadeTo(1, seconds, std::move(onDone)); }
  void fadeIn(float seconds, std::function<void()> onDone = nullptr) { fadeTo(0, seconds, std::move(onDone)); }
  bool isFading() const { return speed_ != 0; }

  // Advances the fade; the render system calls it once per frame with the unscaled frame time.
  void advance(float unscaledSeconds);
  // Covers the whole canvas of `dc` at the current opacity (nothing when transparent).
  void draw(render::DrawContext& dc) const;

 private:
  float alpha_ = 0;
  float target_ = 0;
  float speed_ = 0;  // opacity per second, signed
  std::function<void()> onDone_;
};

// Blurs a camera's picture in place: `radius` in the picture's pixels.
void blurPicture(render::Image& picture, float radius, int passes);

}  // namespace zv
