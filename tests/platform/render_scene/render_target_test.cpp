#include "platform/render/internal/scene/render_target.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "scene_fixture.h"

namespace zv {
namespace {

using testing::SceneFixture;
using testing::near;

class RenderTargetTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    camera->backgroundColor = Color{0, 0, 1};
    GameObject* o = world.createObject("square");
    o->transform().setPosition({-1, 2, 0});
    sprite = o->addComponent<SpriteRenderer>();
    sprite->setRectangle({2, 2});
    sprite->setColor(Color{1, 0, 0});
  }
  SpriteRenderer* sprite = nullptr;
};

TEST_F(RenderTargetTest, ReadsBackWhatTheCameraSees) {
  RenderTarget target(90, 160);
  camera->setTargetTexture(&target);
  ASSERT_TRUE(camera->render());
  const render::Image& image = target.pixels();
  ASSERT_EQ(image.size(), (render::PixelSize{90, 160}));
  // The camera's conversions follow the target while it is set.
  const Vec3 s = camera->worldToScreenPoint({-1, 2, 0});
  EXPECT_NEAR(s.x, 90 * (0.5f - 1 / (2 * 5 * 90.0f / 160)), 0.01f);
  EXPECT_TRUE(near(image.pixel(int(s.x), int(160 - s.y)), {255, 0, 0, 255}));
  EXPECT_TRUE(near(image.pixel(2, 2), {0, 0, 255, 255}));
  EXPECT_EQ(image.pixel(2, 2).a, 255);
  // A part of it, and the PNG of it.
  const render::Image part = target.readPixels({0, 0, 10, 10});
  EXPECT_EQ(part.size(), (render::PixelSize{10, 10}));
  const std::string path = std::string(ZV_BINARY_DIR) + "/render_target_test.png";
  ASSERT_TRUE(target.savePng(path));
  const auto decoded = render::loadImage(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, image);
  std::remove(path.c_str());
  camera->setTargetTexture(nullptr);
}

TEST_F(RenderTargetTest, ACameraWithATargetLeavesTheScreenAlone) {
  RenderTarget target(54, 96);
  camera->setTargetTexture(&target);
  const render::Image screen = frame();
  // No camera draws on the screen: it shows the app's background gradient.
  EXPECT_TRUE(near(screen.pixel(54, 2), render::Rgba8::from(system->background().top), 12));
  // The target's picture can be shown by a sprite of another camera.
  camera->setTargetTexture(nullptr);
  ASSERT_TRUE(target.render(*camera));
  sprite->setImage(target.texture(), {5.625f, 10});
  sprite->gameObject().transform().setPosition({0, 0, 0});
  const render::Image shown = frame();
  EXPECT_TRUE(near(at(shown, *camera, {-1, 2, 0}), {255, 0, 0, 255}, 24));
}

TEST_F(RenderTargetTest, ScreenshotWorksOnEveryDevice) {
  // Headless apps run on the null device; the capture renders through a software device anyway.
  World headless;
  auto& sys = headless.addSystem<RenderSystem>();
  GameObject* c = headless.createObject("cam");
  c->transform().setPosition({0, 0, -10});
  c->addComponent<Camera>()->backgroundColor = Color{0, 1, 0};
  headless.step(1.0f / 60);
  const render::Image image = sys.renderToImage(headless, 54, 96);
  ASSERT_EQ(image.size(), (render::PixelSize{54, 96}));
  EXPECT_TRUE(near(image.pixel(27, 48), {0, 255, 0, 255}));
  EXPECT_EQ(sys.device().stats().drawCalls, 0u);  // the null device still drew nothing
}

}  // namespace
}  // namespace zv
