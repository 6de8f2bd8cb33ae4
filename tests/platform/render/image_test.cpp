#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/draw/image_effects.h"
#include "platform/render/internal/draw/png.h"

namespace zv::render {
namespace {

std::filesystem::path tempFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("zv_render_") + std::to_string(::getpid()) + "_" + name);
}

TEST(ImagePng, WriteThenLoadGivesTheSamePixels) {
  Image image(7, 5);  // odd sizes catch row-pitch mistakes
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.setPixel(x, y, {std::uint8_t(x * 30), std::uint8_t(y * 50), std::uint8_t(x * y), std::uint8_t(255 - x * 10)});
  const auto path = tempFile("roundtrip.png");
  ASSERT_TRUE(saveImagePng(image, path.string()));
  const std::optional<Image> loaded = loadImage(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, image);

  const std::vector<std::uint8_t> bytes = encodePng(image.width, image.height, image.pixels.data());
  const std::optional<Image> decoded = decodeImage(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, image);
}

TEST(ImagePng, FailuresAreReportedNotCrashed) {
  EXPECT_FALSE(loadImage("/nonexistent/picture.png").has_value());
  const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(decodeImage(garbage).has_value());
  EXPECT_FALSE(decodeImage({}).has_value());
  EXPECT_FALSE(saveImagePng(Image(4, 4), "/nonexistent/dir/out.png"));
  EXPECT_FALSE(saveImagePng(Image(), tempFile("empty.png").string()));
}

// The bound is checked against the header, before any pixel is decoded: exactly at the bound
// decodes, one pixel over is refused, from memory and from a file alike.
TEST(ImagePng, PicturesOverThePixelBoundAreRefused) {
  const Image image(6, 4, {10, 20, 30, 255});
  const std::vector<std::uint8_t> bytes = encodePng(image.width, image.height, image.pixels.data());
  EXPECT_TRUE(decodeImage(bytes, 24).has_value());
  EXPECT_FALSE(decodeImage(bytes, 23).has_value());

  const auto path = tempFile("bound.png");
  ASSERT_TRUE(saveImagePng(image, path.string()));
  EXPECT_TRUE(loadImage(path.string(), 24).has_value());
  EXPECT_FALSE(loadImage(path.string(), 23).has_value());
  std::filesystem::remove(path);
}

TEST(Image, CropClipsToTheImage) {
  Image image(4, 4, {0, 0, 0, 255});
  image.setPixel(3, 3, {255, 0, 0, 255});
  const Image corner = crop(image, {2, 2, 10, 10});
  ASSERT_EQ(corner.size(), (PixelSize{2, 2}));
  EXPECT_EQ(corner.pixel(1, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_TRUE(crop(image, {5, 5, 2, 2}).empty());
}

// A hard vertical edge: black on the left, white on the right.
Image edge(int w, int h) {
  Image image(w, h, {0, 0, 0, 255});
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) image.setPixel(x, y, {255, 255, 255, 255});
  return image;
}

TEST(ImageBlur, SmoothsAnEdgeAndLeavesFlatAreas) {
  Image image = edge(64, 8);
  boxBlur(image, 3);
  const int mid = 32;
  // The step becomes a ramp that rises monotonically across about 3 * radius on each side.
  for (int x = 1; x < 64; ++x) EXPECT_LE(image.pixel(x - 1, 4).r, image.pixel(x, 4).r) << x;
  EXPECT_GT(image.pixel(mid - 2, 4).r, 20);
  EXPECT_LT(image.pixel(mid + 1, 4).r, 235);
  // Far from the edge, and at the image border (edge pixels repeat), nothing changes.
  EXPECT_EQ(image.pixel(0, 0).r, 0);
  EXPECT_EQ(image.pixel(63, 7).r, 255);
  EXPECT_EQ(image.pixel(mid, 0), image.pixel(mid, 7));  // rows of a vertical edge stay alike
  EXPECT_EQ(image.pixel(10, 4).a, 255);
}

TEST(ImageBlur, TransparentNeighboursDoNotDarkenColour) {
  Image image(21, 21, {0, 0, 0, 0});
  for (int y = 5; y < 16; ++y)
    for (int x = 5; x < 16; ++x) image.setPixel(x, y, {255, 40, 40, 255});
  boxBlur(image, 2);
  const Rgba8 fringe = image.pixel(4, 10);  // was transparent, now partly covered
  EXPECT_GT(fringe.a, 0);
  EXPECT_LT(fringe.a, 255);
  EXPECT_GE(fringe.r, 250);  // still red, not red mixed with the black of transparent pixels
}

TEST(ImageBlur, ZeroRadiusIsANoOp) {
  Image image = edge(16, 4);
  const Image before = image;
  boxBlur(image, 0);
  EXPECT_EQ(image, before);
}

TEST(ImageBlur, HalfSizeAveragesBlocksOfFour) {
  Image image(5, 3, {0, 0, 0, 255});  // odd sizes: the last row and column are dropped
  image.setPixel(0, 0, {255, 255, 255, 255});
  image.setPixel(1, 1, {255, 255, 255, 255});
  const Image half = halfSize(image);
  ASSERT_EQ(half.size(), (PixelSize{2, 1}));
  EXPECT_EQ(half.pixel(0, 0), (Rgba8{128, 128, 128, 255}));
  EXPECT_EQ(half.pixel(1, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_TRUE(halfSize(Image()).empty());
}

TEST(ImageFade, BlendsTowardsTheColour) {
  Image image(2, 1, {200, 100, 0, 255});
  fade(image, Color(0, 0, 0, 1), 0.5f);
  EXPECT_NEAR(image.pixel(0, 0).r, 100, 1);
  EXPECT_NEAR(image.pixel(0, 0).g, 50, 1);
  EXPECT_EQ(image.pixel(0, 0).a, 255);
  fade(image, Color(1, 1, 1, 1), 1.0f);
  EXPECT_EQ(image.pixel(1, 0), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace zv::render
