// RGBA8 pictures in memory: what textures are made from, what a frame reads back to, what PNG
// files hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/internal/draw/types.h"

namespace zv::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom, no padding

  Image() = default;
  Image(int w, int h, Rgba8 fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  PixelSize size() const { return {width, height}; }
  int pitch() const { return width * 4; }
  std::uint8_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(pitch()); }
  const std::uint8_t* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(pitch()); }

  // Unchecked in release builds: callers iterate inside the image.
  Rgba8 pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba8 c);
  void fill(Rgba8 c);

  bool operator==(const Image&) const = default;
};

// The part of `image` inside `area` (clipped to the image).
Image crop(const Image& image, PixelRect area);

// Counts pixels whose alpha is above `threshold`: "is there ink here" for text and shape checks.
std::size_t countOpaquePixels(const Image& image, PixelRect area, std::uint8_t threshold = 0);

// The most pixels a decode allocates unless told otherwise. A file's header is read before its
// pixels, so a small file that claims to be enormous is refused instead of decoded.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t(8192) * 8192;

// PNG, JPEG, BMP, TGA, ... decoded to RGBA8. Empty on failure, or when the picture has more than
// `maxPixels` (width × height); the reason goes to the log. Pictures from outside the process
// (downloads) pass the bound they can afford.
std::optional<Image> loadImage(const std::string& path, std::int64_t maxPixels = kMaxDecodedPixels);
std::optional<Image> decodeImage(std::span<const std::uint8_t> fileBytes, std::int64_t maxPixels = kMaxDecodedPixels);

// Writes `image` as an RGBA PNG. False (and a log line) when the file cannot be written.
bool saveImagePng(const Image& image, const std::string& path);

}  // namespace zv::render
