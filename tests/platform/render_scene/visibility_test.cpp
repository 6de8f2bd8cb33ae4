#include <gtest/gtest.h>

#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/render/internal/scene/visibility.h"
#include "scene_fixture.h"

namespace zv {
namespace {

// Headless: the null device draws nothing but the render system still culls.
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = &world.addSystem<RenderSystem>();  // null device
    GameObject* c = world.createObject("Main Camera");
    c->transform().setPosition({0, 0, -10});
    camera = c->addComponent<Camera>();
  }
  SpriteRenderer* sprite(Vec3 at, int layer = 0) {
    GameObject* o = world.createObject("s");
    o->transform().setPosition(at);
    o->setLayer(layer);
    auto* s = o->addComponent<SpriteRenderer>();
    s->setRectangle({1, 1});
    return s;
  }
  void step() { world.step(1.0f / 60); }
  World world;
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

TEST_F(VisibilityTest, SeenByACameraMeansInsideItsViewOnALayerItDraws) {
  // The view is 5.625 x 10 units around the origin.
  struct Case {
    const char* what;
    Vec3 at;
    int layer;
    bool visible;
  };
  const Case cases[] = {
      {"centre", {0, 0, 0}, 0, true},
      {"poking in over the right edge", {3.2f, 0, 0}, 0, true},
      {"just past the right edge", {3.4f, 0, 0}, 0, false},
      {"above the top", {0, 5.6f, 0}, 0, false},
      {"behind the camera", {0, 0, -20}, 0, false},
      {"beyond the far plane", {0, 0, 2000}, 0, false},
      {"on a layer the camera skips", {0, 0, 0}, 5, false},
  };
  camera->cullingMask = ~(1u << 5);
  std::vector<SpriteRenderer*> sprites;
  for (const Case& c : cases) sprites.push_back(sprite(c.at, c.layer));
  step();
  for (std::size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->isVisible(), cases[i].visible) << cases[i].what;
  EXPECT_FALSE(system->drawsFrames());
  EXPECT_EQ(system->device().stats().drawCalls, 0u);
}

TEST_F(VisibilityTest, LeavingTheViewRaisesTheHooksOnce) {
  SpriteRenderer* s = sprite({0, 0, 0});
  int shown = 0, hidden = 0;
  s->onBecameVisible = [&] { ++shown; };
  s->onBecameInvisible = [&] { ++hidden; };
  step();
  step();
  EXPECT_EQ(shown, 1);
  // The camera moves away (as the 720 game's camera runs ahead of a fallen ball).
  camera->transform().setPosition({20, 0, -10});
  step();
  step();
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(hidden, 1);
  // A second camera that sees it makes it visible again; disabling the renderer hides it.
  GameObject* other = world.createObject("other");
  other->transform().setPosition({0, 0, -10});
  other->addComponent<Camera>();
  step();
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(shown, 2);
  s->setEnabled(false);
  EXPECT_FALSE(s->isVisible());
}

TEST(BoundsInView, PerspectiveFrustumEdges) {
  World world;
  GameObject* c = world.createObject("cam");
  c->transform().setPosition({0, 0, -10});
  auto* cam = c->addComponent<Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 90;  // at distance 10 the view reaches y = +-10
  const Mat4 clip = cam->worldToClipMatrix();
  EXPECT_TRUE(boundsInView(Bounds::fromCenterSize({0, 9.5f, 0}, {1, 1, 1}), clip));
  EXPECT_FALSE(boundsInView(Bounds::fromCenterSize({0, 12, 0}, {1, 1, 1}), clip));
  EXPECT_TRUE(boundsInView(Bounds::fromCenterSize({0, 12, 10}, {1, 1, 1}), clip));  // farther: the view is wider
  EXPECT_FALSE(boundsInView(Bounds::fromCenterSize({0, 0, -10.5f}, {0.2f, 0.2f, 0.2f}), clip));  // at the eye
}

}  // namespace
}  // namespace zv
