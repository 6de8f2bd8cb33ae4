// The camera's fader: a full-screen veil whose opacity moves by fadeSpeed per second towards
// clear (fadeDir −1) or covered (+1). Every scene starts covered and fades in; leaving one, the
// game starts the fade out and loads the next scene after the time BeginFade returns.
#pragma once

#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::roundball {

class Fading : public Component, public ScreenOverlay {
 public:
  Color fadeOutTexture = Color::black();
  float fadeSpeed = 0.8f;
  int drawDepth = -1000;  // in front of everything, the interface included
  float alpha = 1;
  int fadeDir = -1;

  // Starts a fade (1 out, −1 in) and returns how long the game waits on it.
  float BeginFade(int direction);

  // The fader of the scene's main camera, or null.
  static Fading* onMainCamera(World& world);

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void drawOverlay(render::DrawContext& dc) override;
  int overlayOrder() const override { return -drawDepth; }

 private:
  RenderSystem* host_ = nullptr;
};

}  // namespace zv::games::roundball
