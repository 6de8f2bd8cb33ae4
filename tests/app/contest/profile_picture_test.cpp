// The profile picture's two steps apart from the network: the picture address a page names, and
// decoding what was downloaded without trusting the file's own claims.
#include <gtest/gtest.h>

#include "app/contest/profile_picture_decode.h"
#include "app/contest/profile_picture_page.h"
#include "platform/render/internal/draw/png.h"

namespace zv::app {
namespace {

TEST(ProfilePicturePage, TakesTheFirstMarkedAddressWithAmpersandsRestored) {
  EXPECT_EQ(profilePageAddress("https://photos.example.com/", "ayse.k"), "https://photos.example.com/ayse.k/");
  struct Case {
    std::string page;
    std::optional<std::string> url;
  } cases[] = {
      {R"({"a":1,"profile_pic_url_hd":"https://cdn/p.jpg?a=1\u0026b=2\u0026c","x":"y"})",
       "https://cdn/p.jpg?a=1&b=2&c"},
      {R"("profile_pic_url_hd":"first" "profile_pic_url_hd":"second")", "first"},
      {R"("profile_pic_url": "https://cdn/small.jpg")", std::nullopt},
      {R"("profile_pic_url_hd":"never ends)", std::nullopt},
      {R"("profile_pic_url_hd":"")", ""},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureAddressIn(c.page), c.url) << c.page;
}

std::vector<std::uint8_t> png(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200;
    rgba[i + 3] = 10;  // nearly transparent: a photo shows opaque
  }
  return render::encodePng(w, h, rgba.data());
}

TEST(ProfilePictureDecode, KeepsTheAspectScalesDownLargeOnesAndMakesThemOpaque) {
  auto small = decodePicture(png(4, 2));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->image.width, 4);
  EXPECT_EQ(small->image.height, 2);
  EXPECT_EQ(small->image.pixel(1, 1).a, 255);
  EXPECT_EQ(small->image.pixel(1, 1).r, 200);

  auto large = decodePicture(png(300, 150), {.maxSourcePixels = 1 << 20, .maxSide = 100});
  ASSERT_TRUE(large);
  EXPECT_EQ(large->sourceWidth, 300);
  EXPECT_EQ(large->sourceHeight, 150);
  EXPECT_EQ(large->image.width, 100);
  EXPECT_EQ(large->image.height, 50);
}

TEST(ProfilePictureDecode, TheCircleCutKeepsTheMiddleAndClearsTheCorners) {
  render::Image image(40, 20, {10, 20, 30, 255});
  cutToCircle(image);
  EXPECT_EQ(image.pixel(20, 10).a, 255);
  EXPECT_EQ(image.pixel(0, 0).a, 0);
  EXPECT_EQ(image.pixel(39, 19).a, 0);
  EXPECT_EQ(image.pixel(1, 10).a, 255) << "the ellipse reaches the middle of each side";
  EXPECT_EQ(image.pixel(20, 10).r, 10) << "colours stay";
}

TEST(ProfilePictureDecode, RefusesBrokenFilesAndOnesClaimingTooManyPixels) {
  const std::string text = "<html>not a picture</html>";
  EXPECT_FALSE(decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  EXPECT_FALSE(decodePicture({}));
  auto truncated = png(8, 8);
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(decodePicture(truncated));

  // A valid header claiming 60000 × 60000 pixels, with no pixel data behind it: refused from the
  // header alone, before anything that size is allocated.
  auto bomb = png(1, 1);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bomb[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  put32(16, 60000);  // IHDR width
  put32(20, 60000);  // IHDR height
  EXPECT_FALSE(decodePicture(bomb));
}

}  // namespace
}  // namespace zv::app
