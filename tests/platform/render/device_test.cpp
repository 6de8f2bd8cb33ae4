/*
 * Draws through the rendering devices and checks the pixels, statistics and handles that come
 * back. Most tests use a 200 × 200 software device: they add shapes to its geometry batch or call
 * its draw methods, then read an image. Reading has to submit whatever is still batched, since
 * these tests mostly look at pixels without presenting. The remaining tests cover letterboxed
 * canvas coordinates, a device that draws nothing but keeps count, and a real window under SDL's
 * dummy driver.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/draw/shapes.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/devices/window_device.h"

namespace zv::render {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

// Every test starts with a frame already begun on a black output. A failed creation stops the test
// in SetUp, before its body could use a null device.
class SoftwareDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = SoftwareDevice::create({200, 200});
    ASSERT_NE(device, nullptr);
    device->beginFrame(Color::black());
  }
  std::set<std::uint32_t> distinctColors(const Image& image) {
    std::set<std::uint32_t> colors;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const Rgba8 p = image.pixel(x, y);
        colors.insert(std::uint32_t(p.r) << 24 | std::uint32_t(p.g) << 16 | std::uint32_t(p.b) << 8 | p.a);
      }
    return colors;
  }
  std::unique_ptr<SoftwareDevice> device;
};

TEST_F(SoftwareDeviceTest, RoundedRectFillsItsShapeAndNothingElse) {
  // Covers pixels 20 to 179 across and 20 to 119 down; the right and bottom edges at 180 and 120
  // are exclusive.
  addRoundedRect(device->geometry(), {20, 20, 160, 100}, 30, Color(1, 0, 0, 1));
  const Image frame = device->readPixels();
  ASSERT_EQ(frame.size(), (PixelSize{200, 200}));
  EXPECT_EQ(frame.pixel(100, 70), kRed);   // centre
  EXPECT_EQ(frame.pixel(100, 20), kRed);   // top edge, between the corners
  EXPECT_EQ(frame.pixel(20, 70), kRed);    // left edge
  EXPECT_EQ(frame.pixel(179, 119), kBlack);  // bottom-right corner, cut by the arc
  EXPECT_EQ(frame.pixel(21, 21), kBlack);  // top-left corner, cut by the arc
  EXPECT_EQ(frame.pixel(19, 70), kBlack);
  EXPECT_EQ(frame.pixel(100, 120), kBlack);
  // Along the corner's diagonal, the arc (radius 30 about (50, 50)) is the boundary.
  const float d = 1.0f / std::sqrt(2.0f);
  // Truncation gives pixel 30, whose centre is about 27.6 from the arc's centre and so inside
  // radius 30. The next check lands on pixel 26, about 33.2 away and outside.
  EXPECT_EQ(frame.pixel(int(50 - 27 * d), int(50 - 27 * d)), kRed);
  EXPECT_EQ(frame.pixel(int(50 - 33 * d), int(50 - 33 * d)), kBlack);
}

TEST_F(SoftwareDeviceTest, CircleCoversItsDisc) {
  addCircle(device->geometry(), {100, 100}, 40, Color(0, 1, 0, 1));
  const Image frame = device->readPixels();
  int inside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // Distance is taken from the pixel's centre, hence the half. Pixels between 38 and 41 are
      // left unchecked, because the rim depends on how the curve is approximated.
      const float r = std::hypot(float(x) + 0.5f - 100, float(y) + 0.5f - 100);
      const bool green = frame.pixel(x, y).g == 255;
      inside += green;
      if (r < 38) {
        EXPECT_TRUE(green) << x << "," << y;
      }
      if (r > 41) {
        EXPECT_FALSE(green) << x << "," << y;
      }
    }
  // Bounds the rim as a whole: about 5027 pixels, give or take 151.
  EXPECT_NEAR(inside, kPi * 1600, kPi * 1600 * 0.03);
}

// Signed distance to a rounded rect's edge (negative inside).
float roundedRectDistance(Vec2 p, const Rect& r, float radius) {
  const Vec2 c = r.center();
  // How far the point lies beyond the inner core, which is the rectangle shrunk by the radius on
  // every side. Negative values are inside the core along that axis.
  const float qx = std::fabs(p.x - c.x) - (r.w * 0.5f - radius), qy = std::fabs(p.y - c.y) - (r.h * 0.5f - radius);
  // Beyond a core corner the hypotenuse counts; inside the core the nearer side does. At the
  // centre of a 101 × 57 rectangle with radius 20, qx = -30.5 and qy = -8.5, so the result is -8.5
  // - 20 = -28.5, half the height.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Translucent shapes show any seam (a gap) or overlap (a double blend) between the rectangles
// and the curved parts they are built from: every covered pixel must be blended exactly once.
TEST_F(SoftwareDeviceTest, TranslucentShapesBlendEveryPixelOnce) {
  for (float scale : {1.0f, 0.37f}) {
    SCOPED_TRACE(scale);
    const Vec2 offset{0.3f, 0.6f};  // fractional positions, as under a letterbox
    // Starts from black again, so the second scale does not blend over the shapes of the first.
    device->beginFrame(Color::black());
    device->setMapping({scale, offset});
    const Color grey(1, 1, 1, 0.5f);
    const Rect card{10.5f, 10.25f, 101, 57};  // in pixels; drawn in units of 1 / scale
    const Vec2 disc{150, 150}, ring{60, 150};
    // Dividing by the scale cancels the mapping, so the shapes cover the same pixels at both
    // scales while their coordinates differ.
    auto units = [&](float px) { return px / scale; };
    TriangleBatch& b = device->geometry();
    // The three shapes keep clear of one another, so any pixel blended twice comes from a single
    // shape overlapping itself.
    addRoundedRect(b, {units(card.x), units(card.y), units(card.w), units(card.h)}, units(20), grey);
    addCircle(b, {units(disc.x), units(disc.y)}, units(33), grey);
    addRing(b, {units(ring.x), units(ring.y)}, units(15), units(30), grey);
    const Image frame = device->readPixels();
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const Rgba8 p = frame.pixel(x, y);
        // The mapping adds the offset to every shape; taking it off the pixel's centre brings both
        // into the same coordinates.
        const Vec2 centre{float(x) + 0.5f - offset.x, float(y) + 0.5f - offset.y};
        const float toDisc = (centre - disc).length(), toRing = (centre - ring).length();
        // The 1.5 pixel margin keeps rim pixels out of the hole check: 33 - 1.5 for the disc, 15 +
        // 1.5 and 30 - 1.5 for the ring.
        const bool deepInside = roundedRectDistance(centre, card, 20) < -1.5f || toDisc < 31.5f ||
                                (toRing > 16.5f && toRing < 28.5f);
        // Half-transparent white over black is 127.5, so either rounding is accepted. A second
        // blend would give about 191.
        const bool grey128 = p.r >= 127 && p.r <= 128 && p.g == p.r && p.b == p.r;
        ASSERT_TRUE(grey128 || p == kBlack) << x << "," << y << " is " << int(p.r);  // no double blends
        if (deepInside) {
          ASSERT_TRUE(grey128) << x << "," << y << " is a hole";
        }
      }
    }
  }
}

TEST_F(SoftwareDeviceTest, VerticalGradientRunsDownTheTarget) {
  addRect(device->geometry(), {0, 0, 200, 200}, Fill::vertical(Color::hex("#241B5C"), Color::hex("#120E33")));
  const Image frame = device->readPixels();
  EXPECT_NEAR(frame.pixel(100, 0).b, 0x5C, 2);
  EXPECT_NEAR(frame.pixel(100, 199).b, 0x33, 2);
  // Blue falls from 92 to 51 and may repeat between rows but never rise, which rules out a
  // reversed or banded ramp.
  for (int y = 1; y < 200; ++y) EXPECT_LE(frame.pixel(100, y).b, frame.pixel(100, y - 1).b);
}

TEST_F(SoftwareDeviceTest, QuadsShowTheirTextureTintedFlippedAndRotated) {
  Image picture(2, 2);
  picture.setPixel(0, 0, {255, 0, 0, 255});
  picture.setPixel(1, 0, {0, 255, 0, 255});
  picture.setPixel(0, 1, {0, 0, 255, 255});
  picture.setPixel(1, 1, {255, 255, 255, 255});
  const TextureHandle texture = device->createTexture(picture);
  ASSERT_TRUE(texture);
  // Nearest sampling keeps each of the four texels a flat 50 × 50 block. Blending between texels
  // would spoil the exact colour checks.
  device->setTextureFilter(texture, TextureFilter::Nearest);
  EXPECT_EQ(device->textureSize(texture), (PixelSize{2, 2}));

  device->drawQuad({texture, {0, 0, 100, 100}});
  QuadDraw flipped{texture, {100, 0, 100, 100}};
  flipped.flipX = true;
  flipped.tint = Color(0.5f, 0.5f, 0.5f, 1);
  device->drawQuad(flipped);
  QuadDraw turned{texture, {0, 100, 100, 100}};
  turned.rotationDegrees = 90;  // top-left quadrant (red) turns to the top-right
  device->drawQuad(turned);
  QuadDraw tinted{texture, {100, 100, 100, 100}};
  tinted.rotationDegrees = 90;  // white bottom-right turns to the bottom-left, tinted cyan
  tinted.tint = Color(0, 1, 1, 1);
  device->drawQuad(tinted);
  const Image frame = device->readPixels();
  EXPECT_EQ(frame.pixel(25, 25), kRed);
  EXPECT_EQ(frame.pixel(75, 75), (Rgba8{255, 255, 255, 255}));
  EXPECT_NEAR(frame.pixel(125, 25).g, 128, 2);  // flipped: green on the left, at half brightness
  EXPECT_EQ(frame.pixel(125, 25).r, 0);
  // The flip swaps columns only, so the bottom-left blue texel shows at the bottom right, halved
  // by the grey tint.
  EXPECT_NEAR(frame.pixel(175, 75).b, 128, 2);  // and blue on the right
  EXPECT_EQ(frame.pixel(75, 125), kRed);
  EXPECT_EQ(frame.pixel(125, 175), (Rgba8{0, 255, 255, 255}));
}

TEST_F(SoftwareDeviceTest, RenderTargetsAreDrawnReadAndUsedAsTextures) {
  const TextureHandle target = device->createRenderTarget({64, 32});
  ASSERT_TRUE(target);
  ASSERT_TRUE(device->setRenderTarget(target));
  EXPECT_EQ(device->targetSize(), (PixelSize{64, 32}));
  device->clear(Color(0, 0, 1, 1));
  // Red fills the left quarter of the 64 wide target and blue stays in the rest.
  device->fillRect({0, 0, 16, 32}, Color(1, 0, 0, 1));
  const Image snapshot = device->readPixels();
  ASSERT_EQ(snapshot.size(), (PixelSize{64, 32}));
  EXPECT_EQ(snapshot.pixel(8, 16), kRed);
  EXPECT_EQ(snapshot.pixel(40, 16), (Rgba8{0, 0, 255, 255}));

  // An empty handle selects the output again; the target has to be released from drawing before it
  // is used as a texture.
  ASSERT_TRUE(device->setRenderTarget({}));
  device->drawQuad({target, {0, 0, 128, 64}});
  const Image frame = device->readPixels({0, 0, 128, 64});
  // The target is drawn at twice its size, so x = 10 shows its column 5 (red) and x = 100 its
  // column 50 (blue).
  EXPECT_EQ(frame.pixel(10, 30), kRed);
  EXPECT_EQ(frame.pixel(100, 30), (Rgba8{0, 0, 255, 255}));
  // A plain texture is refused, so creating something to draw into has to go through
  // createRenderTarget.
  EXPECT_FALSE(device->setRenderTarget(device->createTexture(Image(4, 4))));  // not a target
}

TEST_F(SoftwareDeviceTest, BlendModesAndClipping) {
  device->fillRect({0, 0, 50, 50}, Color(1, 1, 1, 0.5f));
  device->fillRect({50, 0, 50, 50}, Color(0.5f, 0, 0, 1), BlendMode::Additive);
  // Two halves add up to full red. Each may round down to 127, so 254 is accepted below.
  device->fillRect({50, 0, 50, 50}, Color(0.5f, 0, 0, 1), BlendMode::Additive);
  device->setClipRect({0, 100, 30, 30});
  device->fillRect({0, 100, 200, 100}, Color(1, 0, 0, 1));
  device->clearClipRect();
  // Taken while the output is still the target, so the checks on frame at the end are unaffected
  // by the drawing in between.
  const Image frame = device->readPixels();
  EXPECT_NEAR(frame.pixel(25, 25).r, 128, 1);
  EXPECT_GE(frame.pixel(75, 25).r, 254);
  EXPECT_EQ(frame.pixel(25, 25).a, 255);  // captures of the output are opaque

  // None copies alpha as well as colour: seen in a transparent render target.
  const TextureHandle target = device->createRenderTarget({8, 8});
  ASSERT_TRUE(device->setRenderTarget(target));
  // An alpha of 0.25 is stored as 63.75 rounded to 64.
  device->fillRect({0, 0, 4, 8}, Color(1, 1, 1, 0.25f), BlendMode::None);
  device->fillRect({4, 0, 4, 8}, Color(1, 1, 1, 0.25f));
  const Image layer = device->readPixels();
  EXPECT_EQ(layer.pixel(1, 1), (Rgba8{255, 255, 255, 64}));
  EXPECT_EQ(layer.pixel(6, 1).a, 64);  // alpha over transparent

  // A texture copied with None keeps its translucent pixels as they are.
  const TextureHandle picture = device->createTexture(Image(2, 2, {10, 200, 30, 100}));
  // The quad covers the whole target. Blending would mix its colour with what was drawn before;
  // None replaces it, alpha included.
  device->drawQuad({picture, {0, 0, 8, 8}, {0, 0, 1, 1}, Color::white(), 0, {0.5f, 0.5f}, false, false, BlendMode::None});
  EXPECT_EQ(device->readPixels().pixel(3, 3), (Rgba8{10, 200, 30, 100}));
  // The clip spans 0 to 29 across and 100 to 129 down, so of these three points just the first
  // lies in it.
  EXPECT_EQ(frame.pixel(10, 110), kRed);
  EXPECT_EQ(frame.pixel(40, 110), kBlack);
  EXPECT_EQ(frame.pixel(10, 140), kBlack);
}

TEST_F(SoftwareDeviceTest, DrawsWithTheSameStateMergeIntoOneSubmission) {
  const TextureHandle texture = device->createTexture(Image(4, 4, {255, 255, 255, 255}));
  for (int i = 0; i < 100; ++i) device->fillRect({float(i), 0, 1, 1}, Color::white());
  // Switching to a texture ends the first batch, and the additive fill after it ends the second,
  // which makes three submissions.
  for (int i = 0; i < 50; ++i) device->drawQuad({texture, {float(i), 10, 1, 1}});
  device->fillRect({0, 20, 1, 1}, Color::white(), BlendMode::Additive);
  device->present();
  EXPECT_EQ(device->stats().drawCalls, 3u);
  // Two triangles for each of the 100 fills, 50 quads and the additive fill. The quad count below
  // covers just the drawQuad calls.
  EXPECT_EQ(device->stats().triangles, 2u * 151u);
  EXPECT_EQ(device->stats().quads, 50u);
}

TEST_F(SoftwareDeviceTest, StaleTexturesDrawNothing) {
  const TextureHandle texture = device->createTexture(Image(4, 4, {255, 255, 255, 255}));
  const std::size_t before = device->textureCount();
  device->destroyTexture(texture);
  EXPECT_EQ(device->textureCount(), before - 1);
  // Filled with green so that an old handle wrongly reaching the new texture would show up as
  // green, not black.
  const TextureHandle reused = device->createTexture(Image(8, 8, {0, 255, 0, 255}));  // may reuse the slot
  device->drawQuad({texture, {0, 0, 50, 50}});
  EXPECT_EQ(device->readPixels().pixel(25, 25), kBlack);
  // A destroyed handle gives an empty size and its updates return false, even when another texture
  // has taken its place.
  EXPECT_EQ(device->textureSize(texture), (PixelSize{}));
  EXPECT_FALSE(device->updateTexture(texture, Image(4, 4)));
  EXPECT_FALSE(device->updateTexture(reused, Image(4, 4)));  // wrong size
  EXPECT_TRUE(device->updateTexture(reused, Image(8, 8, {255, 0, 0, 255})));
  device->drawQuad({reused, {0, 0, 50, 50}});
  EXPECT_EQ(device->readPixels().pixel(25, 25), kRed);
}

TEST_F(SoftwareDeviceTest, StreamingTexturesUpdateBetweenDraws) {
  const TextureHandle live = device->createTexture(Image(4, 4, {255, 0, 0, 255}), TextureUsage::Streaming);
  device->drawQuad({live, {0, 0, 50, 50}});
  // The first quad may still be waiting in the batch, so it must be drawn with the old picture
  // before the texture's contents change.
  ASSERT_TRUE(device->updateTexture(live, Image(4, 4, {0, 255, 0, 255})));
  device->drawQuad({live, {50, 0, 50, 50}});
  const Image frame = device->readPixels();
  EXPECT_EQ(frame.pixel(25, 25), kRed);  // drawn before the update: the old picture
  EXPECT_EQ(frame.pixel(75, 25), (Rgba8{0, 255, 0, 255}));
}

TEST(SoftwareDeviceCanvas, CanvasUnitsAreLetterboxedIntoTheOutput) {
  auto device = SoftwareDevice::create({216, 192});  // wider than 9:16: bars left and right
  ASSERT_NE(device, nullptr);
  const Viewport viewport = Viewport::letterbox(device->outputSize());
  device->beginFrame(kLetterboxColor);
  device->setMapping(viewport.mapping());
  device->fillRect({0, 0, kCanvasSize.x, kCanvasSize.y}, Color(1, 0, 0, 1));
  // The canvas is 1080 × 1920, so at a height of 192 the scale is 0.1 and this quarter begins 54
  // pixels into the content and 96 down.
  device->fillRect({540, 960, 540, 960}, Color(0, 1, 0, 1));  // the canvas's bottom-right quarter
  const Image frame = device->readPixels();
  const PixelRect c = viewport.content();
  // The content is 192 * 9 / 16 = 108 wide, which leaves (216 - 108) / 2 = 54 for each bar.
  EXPECT_EQ(c, (PixelRect{54, 0, 108, 192}));
  EXPECT_EQ(frame.pixel(c.x, 0), kRed);
  EXPECT_EQ(frame.pixel(c.x + c.w - 1, 95), kRed);
  EXPECT_EQ(frame.pixel(c.x + c.w - 1, 191), (Rgba8{0, 255, 0, 255}));
  // Neighbouring pixels on either side of the quarter's left edge, so a shift of one pixel would
  // fail.
  EXPECT_EQ(frame.pixel(c.x + 53, 96), kRed);
  EXPECT_EQ(frame.pixel(c.x + 54, 96), (Rgba8{0, 255, 0, 255}));
  const Rgba8 bar = Rgba8::from(kLetterboxColor);
  EXPECT_EQ(frame.pixel(c.x - 1, 100), bar);
  EXPECT_EQ(frame.pixel(c.x + c.w, 100), bar);
}

TEST(NullDevice, AcceptsEverythingAndReadsBackBlankImagesOfTheRightSize) {
  NullDevice device({540, 960});
  device.beginFrame(Color::white());
  addCircle(device.geometry(), {10, 10}, 5, Color::white());
  const Image frame = device.readPixels();
  EXPECT_EQ(frame.size(), (PixelSize{540, 960}));
  // The image has the right size but no opaque pixel, although the frame was cleared to white and
  // a circle was added.
  EXPECT_EQ(countOpaquePixels(frame, {0, 0, 540, 960}), 0u);
  // The batched circle is still counted as a submission, so statistics work without any drawing.
  EXPECT_EQ(device.stats().drawCalls, 1u);
  // 540 - 500 = 40 and 960 - 900 = 60 remain of the requested 100 × 100.
  EXPECT_EQ(device.readPixels({500, 900, 100, 100}).size(), (PixelSize{40, 60}));  // clipped to the output

  const TextureHandle target = device.createRenderTarget({64, 32});
  ASSERT_TRUE(device.setRenderTarget(target));
  EXPECT_EQ(device.readPixels().size(), (PixelSize{64, 32}));
  device.destroyTexture(target);  // destroying the current target falls back to the output
  EXPECT_EQ(device.renderTarget(), TextureHandle{});
  // Render targets count as textures, so destroying this one brings the count to zero.
  EXPECT_EQ(device.textureCount(), 0u);
  device.present();
}

TEST(WindowDevice, OpensAPortraitWindowAndDraws) {
  // SDL's dummy video driver: a window without a display. Left to itself SDL may pick an
  // off-screen GL driver, whose allocations the leak checker would blame on us.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Must come after the variable is set, because SDL chooses its video driver when the video
  // subsystem starts.
  auto device = WindowDevice::create();
  if (!device) GTEST_SKIP() << "no video device here";
  EXPECT_EQ(device->windowSize(), (PixelSize{540, 960}));
  // The output may differ from the window size on high-density displays, so it is checked only for
  // not being empty.
  EXPECT_FALSE(device->outputSize().empty());
  EXPECT_EQ(std::string(SDL_GetWindowTitle(device->sdlWindow())), "Zorvana");
  device->beginFrame(Color::black());
  device->fillRect({0, 0, 10, 10}, Color(1, 0, 0, 1));
  // Read before present, after which SDL no longer guarantees what the back buffer holds.
  EXPECT_EQ(device->readPixels({0, 0, 10, 10}).pixel(5, 5), kRed);
  device->present();
}

}  // namespace
}  // namespace zv::render
