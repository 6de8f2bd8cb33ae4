/*
 * Checks how shares are recorded and announced, and how raw pixels become a PNG file. Text,
 * ready-made picture files and pixel buffers go in through separate calls, and each leaves a
 * record in `shares()`. The pixel path is tested by decoding the written file with stb_image, a
 * reader independent of the writer, and comparing bytes. The failure cases use a data folder that
 * cannot be written to and pictures with no content.
 */
#include "platform/system/internal/share_sheet.h"

#include <gtest/gtest.h>

#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/system/internal/png_write.h"
#include "tests/platform/system/temp_dir.h"

namespace zv::sys {
namespace {

using testing::spit;
using testing::TempDir;

// Builds four bytes per pixel, row by row. Red depends on the column and green on the row, so
// swapped axes or channels show up in the comparison. The bytes stay below 256 only up to x = 12
// and y = 8.
std::vector<std::uint8_t> gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 20);
      p[1] = static_cast<std::uint8_t>(y * 30);
      p[2] = 200;
      // The left column is fully transparent yet keeps its blue of 200, so a writer that dropped
      // colour under zero alpha would fail the round trip.
      p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : 255);
    }
  return px;
}

TEST(ShareSheet, RecordsTextSharesAndAnnouncesThem) {
  TempDir data;
  ShareSheet sheet(data.path());
  std::vector<ShareRequest> seen;
  // Declared after `seen`, so it is destroyed before the vector its handler writes to.
  auto subscription = sheet.requested.scoped([&](const ShareRequest& r) { seen.push_back(r); });

  sheet.shareText("Zorvana", "Referans kodum:\nabc");
  ASSERT_EQ(sheet.shares().size(), 1u);
  EXPECT_EQ(sheet.shares()[0].subject, "Zorvana");
  EXPECT_EQ(sheet.shares()[0].text, "Referans kodum:\nabc");
  EXPECT_TRUE(sheet.shares()[0].imageFile.empty());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Referans kodum:\nabc");

  sheet.shareImageFile("SUBJECT", "Bet my Score 12", data / "2026-12-23-173000.png");
  EXPECT_EQ(sheet.shares()[1].imageFile, data / "2026-12-23-173000.png");
  EXPECT_EQ(seen.size(), 2u);
}

TEST(ShareSheet, PicturePixelsAreSavedAsAPngInTheDataFolder) {
  TempDir data;
  spit(data / "share-1.png", "from an earlier run");
  ShareSheet sheet(data.path());
  const int w = 7, h = 5;
  auto pixels = gradient(w, h);
  ASSERT_TRUE(sheet.shareImage("SUBJECT", "Bet my Score 3", w, h, pixels.data()));

  const auto& file = sheet.shares().at(0).imageFile;
  EXPECT_EQ(file.filename(), "share-2.png");  // the older picture is left alone
  int rw = 0, rh = 0, channels = 0;
  // Asking for 4 channels makes the decoded buffer match the layout of `pixels`. The buffer
  // belongs to stb_image, hence its own deleter.
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(stbi_load(file.c_str(), &rw, &rh, &channels, 4), stbi_image_free);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), decoded.get()));
}

TEST(ShareSheet, UnsavablePictureStillSharesTheText) {
  TempDir data;
  spit(data / "blocked", "a file, not a folder");
  // The data folder is really a regular file, so nothing can be created beneath it.
  ShareSheet sheet(data / "blocked");
  auto pixels = gradient(2, 2);
  EXPECT_FALSE(sheet.shareImage("SUBJECT", "text", 2, 2, pixels.data()));
  ASSERT_EQ(sheet.shares().size(), 1u);
  EXPECT_EQ(sheet.shares()[0].text, "text");
  EXPECT_TRUE(sheet.shares()[0].imageFile.empty());
}

TEST(PngWrite, RefusesEmptyPictures) {
  TempDir data;
  std::uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_FALSE(writePng(data / "a.png", 0, 1, pixel));
  EXPECT_FALSE(writePng(data / "b.png", 1, 1, nullptr));
  EXPECT_FALSE(std::filesystem::exists(data / "a.png"));
  EXPECT_TRUE(writePng(data / "c.png", 1, 1, pixel));
}

}  // namespace
}  // namespace zv::sys
