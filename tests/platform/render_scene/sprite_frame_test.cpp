// Frames drawn by the software driver: which sprite's colour ends up on a pixel.
#include <gtest/gtest.h>

#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/render/internal/scene/text_mesh.h"
#include "scene_fixture.h"

namespace zv {
namespace {

using testing::SceneFixture;
using testing::near;

const render::Rgba8 kRed{255, 0, 0, 255};
const render::Rgba8 kBlue{0, 0, 255, 255};
const render::Rgba8 kBlack{0, 0, 0, 255};

class SpriteFrameTest : public SceneFixture {
 protected:
  SpriteRenderer* square(Vec3 at, const Color& color, float size = 2) {
    GameObject* o = world.createObject("square");
    o->transform().setPosition(at);
    auto* s = o->addComponent<SpriteRenderer>();
    s->setRectangle({size, size});
    s->setColor(color);
    return s;
  }
};

TEST_F(SpriteFrameTest, SortingDecidesWhichSpriteCoversTheOther) {
  // Later keys win: layer first, then order, then nearness; creation order breaks exact ties.
  struct Case {
    const char* what;
    int redLayer, redOrder, blueLayer, blueOrder;
    float redZ, blueZ;
    render::Rgba8 expected;
  };
  const int front = SortingLayers::id("Front");
  const Case cases[] = {
      {"higher order wins", 0, 5, 0, 1, 0, 0, kRed},
      {"higher layer beats higher order", front, 0, 0, 100, 0, 0, kRed},
      {"equal keys: the nearer one wins", 0, 0, 0, 0, 1, -1, kBlue},
      {"order beats nearness", 0, 1, 0, 0, 5, -5, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* red = square({0, 0, c.redZ}, Color{1, 0, 0});
    SpriteRenderer* blue = square({0.5f, 0, c.blueZ}, Color{0, 0, 1});
    red->setSortingLayer(c.redLayer);
    red->setSortingOrder(c.redOrder);
    blue->setSortingLayer(c.blueLayer);
    blue->setSortingOrder(c.blueOrder);
    const render::Image image = frame();
    EXPECT_TRUE(near(at(image, *camera, {0.25f, 0, 0}), c.expected));
    // Outside the overlap each shows its own colour, and the clear colour around them.
    EXPECT_TRUE(near(at(image, *camera, {-0.8f, 0, 0}), kRed));
    EXPECT_TRUE(near(at(image, *camera, {1.3f, 0, 0}), kBlue));
    EXPECT_TRUE(near(at(image, *camera, {0, 3, 0}), kBlack));
    world.destroyImmediate(&red->gameObject());
    world.destroyImmediate(&blue->gameObject());
  }
}

TEST_F(SpriteFrameTest, ShapesCoverTheirAreaAndFollowTheirTransform) {
  GameObject* o = world.createObject("ring");
  auto* ring = o->addComponent<SpriteRenderer>();
  ring->setRing(4, 0.5f);
  ring->setColor(Color{1, 0, 0});
  // A child circle, moved and scaled with its parent.
  GameObject* child = world.createObject("dot", &o->transform());
  child->transform().setLocalPosition({2, 0, 0});
  auto* dot = child->addComponent<SpriteRenderer>();
  dot->setCircle(1);
  dot->setColor(Color{0, 0, 1});
  dot->setSortingOrder(1);
  o->transform().setPosition({-1, 1, 0});
  o->transform().setLocalScale({0.5f, 0.5f, 1});

  const render::Image image = frame();
  EXPECT_TRUE(near(at(image, *camera, {-1, 1, 0}), kBlack));        // the ring's hole
  EXPECT_TRUE(near(at(image, *camera, {-1, 1.9f, 0}), kRed));       // its band (radius 1 after scaling)
  EXPECT_TRUE(near(at(image, *camera, {0, 1, 0}), kBlue));          // the child at local x 2 -> world x 0
  EXPECT_TRUE(near(at(image, *camera, {0, 1.45f, 0}), kBlack));     // its radius is 0.25 now
}

TEST_F(SpriteFrameTest, CameraClearAndCullingMask) {
  SpriteRenderer* red = square({0, 0, 0}, Color{1, 0, 0});
  red->gameObject().setLayer(8);
  camera->backgroundColor = Color{0, 0, 1};
  render::Image image = frame();
  EXPECT_TRUE(near(at(image, *camera, {0, 0, 0}), kRed));
  EXPECT_TRUE(near(at(image, *camera, {0, 3, 0}), kBlue));
  camera->cullingMask = ~(1u << 8);
  image = frame();
  EXPECT_TRUE(near(at(image, *camera, {0, 0, 0}), kBlue));
}

TEST_F(SpriteFrameTest, TextMeshInkLandsAroundItsAnchor) {
  GameObject* o = world.createObject("label");
  auto* text = o->addComponent<TextMesh>();
  text->setText("88");
  text->setFontSize(2);
  text->setColor(Color{1, 1, 1});
  const render::Image image = frame();
  const Vec2 size = text->measuredSize();
  ASSERT_GT(size.x, 1.0f);
  // Centred on the origin: ink left and right of it, none well outside the measured box.
  const float scale = float(image.width) / kScreenWidth;
  auto box = [&](Vec3 a, Vec3 b) {
    const Vec3 sa = camera->worldToScreenPoint(a), sb = camera->worldToScreenPoint(b);
    return render::PixelRect{int(sa.x * scale), int((kScreenHeight - sb.y) * scale), int((sb.x - sa.x) * scale),
                             int((sb.y - sa.y) * scale)};
  };
  EXPECT_GT(testing::countBright(image, box({-size.x / 2, -size.y / 2, 0}, {0, size.y / 2, 0})), 3);
  EXPECT_GT(testing::countBright(image, box({0, -size.y / 2, 0}, {size.x / 2, size.y / 2, 0})), 3);
  EXPECT_EQ(testing::countBright(image, box({-size.x, size.y, 0}, {size.x, 2 * size.y, 0})), 0);
  EXPECT_EQ(testing::countBright(image, box({size.x, -size.y, 0}, {2 * size.x, size.y, 0})), 0);
}

}  // namespace
}  // namespace zv
