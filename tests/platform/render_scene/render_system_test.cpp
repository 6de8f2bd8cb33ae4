#include "platform/render/internal/scene/render_system.h"

#include <gtest/gtest.h>

#include "platform/render/internal/scene/sprite_renderer.h"
#include "scene_fixture.h"

namespace zv {
namespace {

using testing::SceneFixture;
using testing::near;

// Fills the canvas in its colour and records the order overlays drew in.
struct Painter : ScreenOverlay {
  Painter(Color c, int order, std::vector<int>* log) : color(c), order(order), log(log) {}
  void drawOverlay(render::DrawContext& dc) override {
    log->push_back(order);
    dc.fillRect({0, 0, 540, 1920}, color);  // the left half
    if (onDraw) onDraw();
  }
  int overlayOrder() const override { return order; }
  Color color;
  int order;
  std::vector<int>* log;
  std::function<void()> onDraw;
};

using RenderSystemTest = SceneFixture;

TEST_F(RenderSystemTest, OverlaysDrawAfterCamerasInTheirOrder) {
  std::vector<int> log;
  Painter top(Color{0, 1, 0}, 10, &log), bottom(Color{1, 0, 0}, -5, &log), middle(Color{0, 0, 1}, 0, &log);
  system->addOverlay(&top);
  system->addOverlay(&bottom);
  system->addOverlay(&middle);
  GameObject* o = world.createObject("sprite");
  o->addComponent<SpriteRenderer>()->setRectangle({100, 100});  // covers the whole view
  render::Image image = frame();
  EXPECT_EQ(log, (std::vector<int>{-5, 0, 10}));
  EXPECT_TRUE(near(image.pixel(10, 96), {0, 255, 0, 255}));      // the last overlay wins
  EXPECT_TRUE(near(image.pixel(100, 96), {255, 255, 255, 255}));  // the sprite, under no overlay
  // An overlay that takes another one away while drawing: the removed one is not drawn after.
  log.clear();
  bottom.onDraw = [&] { system->removeOverlay(&top); };
  image = frame();
  EXPECT_EQ(log, (std::vector<int>{-5, 0}));
  system->removeOverlay(&bottom);
  system->removeOverlay(&middle);
}

TEST_F(RenderSystemTest, FadeCoversEverythingAndRunsInRealTime) {
  GameObject* o = world.createObject("sprite");
  o->addComponent<SpriteRenderer>()->setRectangle({100, 100});
  world.time().timeScale = 0;  // paused: fades still run
  bool done = false;
  system->fade().fadeOut(0.5f, [&] { done = true; });
  for (int i = 0; i < 15; ++i) world.step(1.0f / 60);
  EXPECT_NEAR(system->fade().alpha(), 0.5f, 0.02f);
  EXPECT_FALSE(done);
  render::Image image = frame();  // one more frame of fading
  EXPECT_NEAR(image.pixel(54, 96).r, 255 * (1 - system->fade().alpha()), 6);
  for (int i = 0; i < 20; ++i) world.step(1.0f / 60);
  EXPECT_TRUE(done);
  image = frame();
  EXPECT_TRUE(near(image.pixel(54, 96), {0, 0, 0, 255}));
  system->fade().fadeIn(0);
  EXPECT_EQ(system->fade().alpha(), 0);
}

TEST_F(RenderSystemTest, BlurSoftensTheCamerasPicture) {
  GameObject* o = world.createObject("sprite");
  o->transform().setPosition({-5, 0, 0});
  o->addComponent<SpriteRenderer>()->setRectangle({10, 100});  // white left half, edge at x = 0
  auto edgeSpread = [&] {
    const render::Image image = frame();
    int grey = 0;
    for (int x = 0; x < image.width; ++x) {
      const int v = image.pixel(x, 96).r;
      if (v > 30 && v < 225) ++grey;
    }
    return grey;
  };
  EXPECT_LE(edgeSpread(), 1);
  camera->blur.enabled = true;
  camera->blur.radius = 40;
  EXPECT_GE(edgeSpread(), 4);
  // Far from the edge the picture keeps its colours.
  const render::Image image = frame();
  EXPECT_GT(image.pixel(5, 96).r, 225);
  EXPECT_LT(image.pixel(100, 96).r, 30);
}

TEST_F(RenderSystemTest, WithoutCamerasTheBackgroundGradientShows) {
  cameraObject->setActive(false);
  const render::Image image = frame();
  EXPECT_TRUE(near(image.pixel(54, 0), render::Rgba8::from(system->background().top), 6));
  EXPECT_TRUE(near(image.pixel(54, 191), render::Rgba8::from(system->background().bottom), 6));
}

}  // namespace
}  // namespace zv
