/*
 * Checks glyph lookup, measuring, rasterising, caching and drawing of text with real DejaVu fonts,
 * so a machine without them fails in the fixture before a test body runs. The fixture opens a
 * regular and a bold font through one font cache, and the tests compare what those fonts measure
 * with the pixels they produce. The cache tests count textures on a null device, while the last
 * test draws on the software device and reads the picture back through a PNG.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/draw/text_cache.h"
#include "platform/render/internal/draw/utf8.h"

namespace zv::render {
namespace {

class FontTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests use both pointers without
  // checking them again.
  void SetUp() override {
    regular = fonts.get(FontFace::Regular, 40);
    bold = fonts.get(FontFace::Bold, 40);
    ASSERT_NE(regular, nullptr) << "DejaVu Sans not found (fonts-dejavu-core)";
    ASSERT_NE(bold, nullptr) << "DejaVu Sans Bold not found (fonts-dejavu-core)";
  }
  // The two font pointers come from this cache and are not deleted by the fixture. gtest builds a
  // new fixture for each test, so tests do not share a cache object.
  FontCache fonts;
  Font* regular = nullptr;
  Font* bold = nullptr;
};

std::vector<std::string> letters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // decode moves i past one code point, so start to i spans all its bytes: "ı" comes out as one
    // two-byte string.
    const std::size_t start = i;
    utf8::decode(text, i);
    out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

TEST_F(FontTest, TurkishLettersAreRealGlyphsNotTheMissingGlyphBox) {
  const std::string turkish = "ığüşöçİĞÜŞÖÇ";
  // U+4E00 is not in DejaVu Sans: what it draws is the box every missing letter would show.
  ASSERT_FALSE(regular->hasGlyph(U'\u4E00'));
  for (Font* font : {regular, bold}) {
    const Image missing = font->rasterize("\u4E00");
    ASSERT_FALSE(missing.empty());
    const Image line = font->rasterize(turkish);
    ASSERT_FALSE(line.empty());
    std::string prefix;
    for (const std::string& letter : letters(turkish)) {
      SCOPED_TRACE(letter);
      std::size_t pos = 0;
      EXPECT_TRUE(font->hasGlyph(utf8::decode(letter, pos)));
      const Image glyph = font->rasterize(letter);
      EXPECT_GT(countOpaquePixels(glyph, {0, 0, glyph.width, glyph.height}, 64), 10u);
      EXPECT_NE(glyph, missing);
      // And in the whole line, the letter's own columns carry ink.
      const int x0 = font->measure(prefix).width;
      prefix += letter;
      const int x1 = font->measure(prefix).width;
      // x0 is the width before the letter and x1 the width with it, so the strip between them is
      // the letter's share of the line. That holds only while prefix grows between the two
      // measurements.
      EXPECT_GT(countOpaquePixels(line, {x0, 0, x1 - x0, line.height}, 64), 10u);
    }
  }
  // Dotted and dotless i are different letters, and so are their capitals.
  EXPECT_NE(regular->rasterize("ı"), regular->rasterize("i"));
  EXPECT_NE(regular->rasterize("İ"), regular->rasterize("I"));
}

TEST_F(FontTest, DigitsAreTabularAndMeasureMatchesTheRaster) {
  for (Font* font : {regular, bold, fonts.get(FontFace::Bold, 72), fonts.get(FontFace::Regular, 26)}) {
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasTabularDigits());
    EXPECT_EQ(font->measure("1111").width, font->measure("8808").width);
    const Image image = font->rasterize("Puan: 1234");
    EXPECT_EQ(image.width, font->measure("Puan: 1234").width);
    EXPECT_EQ(image.height, font->measure("Puan: 1234").height);
  }
  EXPECT_GT(regular->lineHeight(), 40);
  EXPECT_TRUE(regular->rasterize("").empty());
  EXPECT_EQ(fonts.get(FontFace::Regular, 40), regular);  // opened once
  EXPECT_EQ(fonts.get("/nonexistent/font.ttf", 40), nullptr);
}

TEST_F(FontTest, TextCacheRasterisesOnceAndEvictsTheLeastRecent) {
  NullDevice device;
  TextCache cache(device, 2);
  const TextTexture* a = cache.get(*regular, "Skor");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->size, regular->measure("Skor"));
  // Copied out, so later comparisons need not read through a after more calls to get.
  const TextureHandle first = a->texture;
  EXPECT_EQ(cache.get(*regular, "Skor")->texture, first);  // a hit, whatever colour it is drawn in
  EXPECT_NE(cache.get(*bold, "Skor")->texture, first);     // another font is another run
  EXPECT_EQ(cache.stats().misses, 2u);
  EXPECT_EQ(cache.stats().hits, 1u);

  cache.get(*regular, "Skor");          // most recent now; the bold run is the oldest
  cache.get(*regular, "Coin");          // over the bound: the bold run goes
  EXPECT_EQ(cache.stats().evictions, 1u);
  EXPECT_EQ(device.textureCount(), 2u);
  EXPECT_EQ(cache.get(*regular, "Skor")->texture, first);
  // Regular Skor, bold Skor and Coin were the first three misses, so this is the fourth.
  cache.get(*bold, "Skor");
  EXPECT_EQ(cache.stats().misses, 4u);  // the evicted run had to be made again
  EXPECT_EQ(cache.get(*regular, ""), nullptr);

  cache.clear();
  EXPECT_EQ(device.textureCount(), 0u);
}

TEST_F(FontTest, TextCacheHonoursItsPixelBudget) {
  NullDevice device;
  const PixelSize one = regular->measure("aaaa");
  // The entry bound of 100 is far out of reach, so only the pixel budget, twice the area of
  // "aaaa", can force an eviction when the third run arrives.
  TextCache cache(device, 100, std::size_t(one.width * one.height) * 2);
  cache.get(*regular, "aaaa");
  cache.get(*regular, "bbbb");
  cache.get(*regular, "cccc");
  EXPECT_LE(cache.stats().entries, 2u);
  EXPECT_LE(cache.stats().pixels, std::size_t(one.width * one.height) * 2 + std::size_t(one.height) * 8);
}

TEST_F(FontTest, TurkishTextDrawnOnTheSoftwareRendererSurvivesAPng) {
  auto device = SoftwareDevice::create({400, 80});
  ASSERT_NE(device, nullptr);
  TextCache cache(*device);
  device->beginFrame(Color::black());
  const Vec2 size = cache.draw(*bold, "ığüşöçİĞÜŞÖÇ", {10, 10}, Color::hex("#F7C948"));
  // The process id keeps test processes running at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("zv_render_text_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(saveImagePng(device->readPixels(), path.string()));
  const std::optional<Image> shot = loadImage(path.string());
  // Removed before the assertion, so a failed load does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(shot.has_value());
  // Gold ink where the text is, black elsewhere.
  std::size_t gold = 0, stray = 0;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const Rgba8 p = shot->pixel(x, y);
      const bool inText = x >= 10 && y >= 10 && x < 10 + int(size.x) && y < 10 + int(size.y);
      // The ink #F7C948 is (247, 201, 72). The limits leave room for slight blending but reject
      // glyph edges that are mostly black.
      if (p.r > 200 && p.g > 150 && p.b < 110) ++gold;
      if (!inText && (p.r | p.g | p.b) != 0) ++stray;
    }
  }
  EXPECT_GT(gold, 500u);
  EXPECT_EQ(stray, 0u);
}

}  // namespace
}  // namespace zv::render
