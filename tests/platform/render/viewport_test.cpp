#include <gtest/gtest.h>

#include "platform/render/internal/draw/viewport.h"

namespace zv::render {
namespace {

TEST(Viewport, LetterboxesThePortraitCanvas) {
  struct Case {
    PixelSize window;
    float scale;
    PixelRect content;
  };
  const Case cases[] = {
      {{540, 960}, 0.5f, {0, 0, 540, 960}},        // the default window: exact fit
      {{1080, 1920}, 1.0f, {0, 0, 1080, 1920}},
      {{1000, 1000}, 1000.0f / 1920, {218, 0, 563, 1000}},  // square: bars left and right
      {{1920, 1080}, 1080.0f / 1920, {656, 0, 608, 1080}},  // landscape: wide side bars
      {{540, 1200}, 0.5f, {0, 120, 540, 960}},     // tall phone: bars top and bottom
      {{541, 961}, 961.0f / 1920, {0, 0, 541, 961}},  // odd sizes round to whole pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.width << "x" << c.window.height);
    const Viewport v = Viewport::letterbox(c.window);
    EXPECT_FLOAT_EQ(v.scale(), c.scale);
    EXPECT_EQ(v.content(), c.content);
    // The canvas corners land on the content's corners, and back.
    const Vec2 bottomRight = v.toPixels(kCanvasSize);
    EXPECT_NEAR(bottomRight.x, float(c.content.x + c.content.w), 1.0f);
    EXPECT_NEAR(bottomRight.y, float(c.content.y + c.content.h), 1.0f);
    const Vec2 back = v.toCanvas(v.toPixels({300, 1700}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 1700, 1e-3);
    // Bars and content tile the window.
    int covered = c.content.w * c.content.h;
    for (const PixelRect& bar : v.bars()) covered += bar.w * bar.h;
    EXPECT_EQ(covered, c.window.width * c.window.height);
  }
}

TEST(Viewport, PixelsOnBarsAreOffCanvas) {
  const Viewport v = Viewport::letterbox({1000, 1000});
  EXPECT_FALSE(v.onCanvas({100, 500}));
  EXPECT_TRUE(v.onCanvas({500, 500}));
  EXPECT_FALSE(v.onCanvas({900, 500}));
  EXPECT_EQ(v.toCanvas({218, 0}), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(v.lengthToCanvas(v.lengthToPixels(112)), 112);
}

TEST(Viewport, EmptyWindowMapsNothing) {
  const Viewport v = Viewport::letterbox({0, 0});
  EXPECT_TRUE(v.content().empty());
  EXPECT_EQ(v.toCanvas({10, 10}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace zv::render
