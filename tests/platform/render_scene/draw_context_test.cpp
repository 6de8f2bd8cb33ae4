// The 2D drawing API in logical units (1080 x 1920, y up) on a software device of a tenth of
// that size, so one device pixel is ten logical units.
#include "platform/render/internal/draw/draw_context.h"

#include <gtest/gtest.h>

#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/draw/text_cache.h"
#include "scene_fixture.h"

namespace zv::render {
namespace {

using zv::testing::countBright;
using zv::testing::near;

const Rgba8 kBlack{0, 0, 0, 255};
const Rgba8 kWhite{255, 255, 255, 255};

class DrawContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = SoftwareDevice::create({108, 192});
    ASSERT_NE(device, nullptr);
    texts = std::make_unique<TextCache>(*device);
    textures = std::make_unique<TextureCache>(*device);
    device->beginFrame(Color::black());
  }
  DrawResources resources() { return {&fonts, texts.get(), textures.get()}; }
  // Pixel (x, y) of the frame for a logical point (y up).
  Rgba8 at(const Image& image, Vec2 logical) const {
    return image.pixel(int(logical.x / 10), int((1920 - logical.y) / 10));
  }
  Image finish(DrawContext& dc) {
    dc.flush();
    return device->readPixels();
  }

  std::unique_ptr<SoftwareDevice> device;
  FontCache fonts;
  std::unique_ptr<TextCache> texts;
  std::unique_ptr<TextureCache> textures;
};

TEST_F(DrawContextTest, OriginIsBottomLeftAndTransformsCompose) {
  DrawContext dc(*device, resources());
  EXPECT_FLOAT_EQ(dc.pixelsPerUnit(), 0.1f);
  dc.fillRect({0, 0, 200, 100}, Color::white());
  {
    // Moved to (540, 960), turned a quarter, doubled: a 50 x 20 rect becomes 40 wide, 100 tall.
    TransformScope t(dc, Transform2D{{540, 960}, 90, {2, 2}});
    dc.fillRect({0, 0, 50, 20}, Color{1, 0, 0});
  }
  const Image image = finish(dc);
  EXPECT_TRUE(near(at(image, {100, 50}), kWhite));      // bottom-left corner of the canvas
  EXPECT_TRUE(near(at(image, {100, 1870}), kBlack));    // not the top
  EXPECT_TRUE(near(at(image, {520, 1010}), {255, 0, 0, 255}));  // x in [500, 540], y in [960, 1060]
  EXPECT_TRUE(near(at(image, {560, 1010}), kBlack));
  EXPECT_TRUE(near(at(image, {520, 1080}), kBlack));
  EXPECT_EQ(dc.toPixels({0, 0}), (Vec2{0, 192}));
  EXPECT_EQ(dc.toLogical({0, 192}), (Vec2{0, 0}));
}

TEST_F(DrawContextTest, NestedClipsIntersectAndPopRestores) {
  DrawContext dc(*device, resources());
  dc.pushClip({100, 100, 400, 400});
  dc.pushClip({300, 300, 400, 400});  // leaves [300, 500] x [300, 500]
  EXPECT_EQ(dc.currentClip(), (Rect{300, 300, 200, 200}));
  dc.fillRect({0, 0, 1080, 1920}, Color::white());
  dc.popClip();
  dc.fillRect({100, 600, 50, 50}, Color{1, 0, 0});  // outside the outer clip: cut
  dc.popClip();
  dc.fillRect({800, 1500, 100, 100}, Color{0, 1, 0});  // no clip any more
  dc.pushClip({0, 0, 10, 10});
  dc.pushClip({500, 500, 10, 10});
  EXPECT_TRUE(dc.clipIsEmpty());
  dc.fillRect({0, 0, 1080, 1920}, Color::white());  // empty clip: nothing
  dc.popClip();
  dc.popClip();
  const Image image = finish(dc);
  EXPECT_TRUE(near(at(image, {400, 400}), kWhite));
  EXPECT_TRUE(near(at(image, {250, 400}), kBlack));
  EXPECT_TRUE(near(at(image, {120, 620}), kBlack));
  EXPECT_TRUE(near(at(image, {850, 1550}), {0, 255, 0, 255}));
  EXPECT_TRUE(near(at(image, {1000, 1800}), kBlack));
}

TEST_F(DrawContextTest, OpacityMultipliesAndGradientsRunTopToBottom) {
  DrawContext dc(*device, resources());
  {
    OpacityScope half(dc, 0.5f);
    OpacityScope again(dc, 0.5f);
    EXPECT_FLOAT_EQ(dc.opacity(), 0.25f);
    dc.fillRect({0, 0, 500, 500}, Color::white());
  }
  dc.fillVerticalGradient({600, 0, 400, 1000}, Color{1, 0, 0}, Color{0, 0, 1});
  const Image image = finish(dc);
  EXPECT_NEAR(at(image, {250, 250}).r, 64, 4);
  EXPECT_GT(at(image, {800, 950}).r, 200);  // red at the top
  EXPECT_GT(at(image, {800, 50}).b, 200);   // blue at the bottom
}

TEST_F(DrawContextTest, TextThatDoesNotFitEndsInAnEllipsis) {
  DrawContext dc(*device, resources());
  FontStyle style;
  style.size = 40;
  const TextMetrics whole = dc.measureText("Oyuncu İsmi Çok Uzun Şekilde Yazılmış", style);
  ASSERT_GT(whole.size.x, 300);
  ASSERT_FALSE(whole.truncated);
  TextOptions options;
  const TextMetrics cut = dc.drawText("Oyuncu İsmi Çok Uzun Şekilde Yazılmış", style, {0, 1800, 300, 60}, options);
  EXPECT_TRUE(cut.truncated);
  EXPECT_LE(cut.size.x, 300.5f);
  EXPECT_EQ(cut.lineCount, 1);
  // Wrapped into a box two lines high: the rest is cut with "…" on the second line.
  options.wrap = true;
  const TextMetrics wrapped = dc.measureText("one two three four five six seven eight nine ten", style, 250, options);
  EXPECT_GT(wrapped.lineCount, 2);
  const float line = dc.lineHeight(style);
  const TextMetrics two =
      dc.drawText("one two three four five six seven eight nine ten", style, {0, 1000, 250, 2 * line + 1}, options);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_TRUE(two.truncated);
  // Without ellipsis the line runs on.
  options.wrap = false;
  options.ellipsis = false;
  const TextMetrics run = dc.drawText("Oyuncu İsmi Çok Uzun Şekilde Yazılmış", style, {0, 500, 300, 60}, options);
  EXPECT_FALSE(run.truncated);
  EXPECT_NEAR(run.size.x, whole.size.x, 1);
}

TEST_F(DrawContextTest, TextIsDrawnInsideItsAlignedBox) {
  DrawContext dc(*device, resources());
  FontStyle style;
  style.size = 100;
  style.bold = true;
  TextOptions options;
  options.horizontal = HAlign::Right;
  options.vertical = VAlign::Bottom;
  dc.drawText("88", style, {0, 0, 1080, 1920}, options);
  const Image image = finish(dc);
  // Ink only in the bottom-right corner (100 units high, a few hundred wide).
  EXPECT_GT(countBright(image, {80, 180, 28, 12}), 10);
  EXPECT_EQ(countBright(image, {0, 0, 108, 170}), 0);
  EXPECT_EQ(countBright(image, {0, 170, 60, 22}), 0);
}

TEST_F(DrawContextTest, SceneTexturesAreUploadedOnFirstUse) {
  DrawContext dc(*device, resources());
  auto t = Texture::solid(Color{0, 1, 0}, 4, 4);
  dc.drawImage(*t, {100, 100, 200, 200});
  const Image image = finish(dc);
  EXPECT_TRUE(near(at(image, {200, 200}), {0, 255, 0, 255}));
  EXPECT_EQ(textures->size(), 1u);
}

}  // namespace
}  // namespace zv::render
