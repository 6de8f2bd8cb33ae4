/*
 * Moves a veil's opacity towards the set direction each frame and paints it over the canvas,
 * hooked into the render system only while enabled.
 */
#include "games/roundball/fading.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::roundball {

Fading* Fading::onMainCamera(World& world) {
  Camera* cam = Camera::main(world);
  return cam ? cam->gameObject().getComponent<Fading>() : nullptr;
}

float Fading::BeginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

void Fading::onEnable() {
  // A new scene opens covered and clears.
  fadeDir = -1;
  host_ = RenderSystem::of(world());
  if (host_) host_->addOverlay(this);
}

void Fading::onDisable() {
  if (host_) host_->removeOverlay(this);
  host_ = nullptr;
}

void Fading::update() {
  // At the default speed of 0.8 a full fade takes 1 / 0.8 = 1.25 s; the clamp holds the veil at
  // its end while fadeDir stays set.
  alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * Time::deltaTime(), 0.0f, 1.0f);
}

void Fading::drawOverlay(render::DrawContext& dc) {
  if (alpha <= 0) return;
  dc.fillRect(Rect{0, 0, render::kCanvasSize.x, render::kCanvasSize.y}, fadeOutTexture.withAlpha(fadeOutTexture.a * alpha));
}

}  // namespace zv::games::roundball
