// Checks on screenshots the app wrote: a drawn screen has light text and cards on the dark
// background, a blank one has none.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/internal/draw/image.h"

namespace zv::testing {

inline int lightPixelCount(const render::Image& image) {
  int light = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      auto p = image.pixel(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
    }
  return light;
}

// The PNG loads and holds at least `minLight` light pixels.
inline void expectDrawn(const std::filesystem::path& file, int minLight = 1500) {
  auto image = render::loadImage(file.string());
  ASSERT_TRUE(image.has_value()) << file;
  EXPECT_GT(lightPixelCount(*image), minLight) << file;
}

}  // namespace zv::testing
