/*
 * Fills, reads, crops and counts RGBA8 pixels in memory, and moves them to and from image files.
 * Both decoders take the same path: stb_image reads the header, withinBound() judges the claimed
 * size, and only then are the pixels decoded and copied into an Image by fromStb(). Area arguments
 * go through clipTo(), so the pixel loops need no bounds checks of their own.
 */
#include "platform/render/internal/draw/image.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <string>

#include "platform/engine/internal/log.h"
#include "platform/render/internal/draw/png.h"

// Static so that another library of the app may carry its own stb_image without a clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace zv::render {

// Negative sizes become 0 before the multiplication; cast to size_t they would turn into enormous
// counts.
Image::Image(int w, int h, Rgba8 fillColor) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.resize(std::size_t(width) * std::size_t(height) * 4);
  fill(fillColor);
}

Rgba8 Image::pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  const std::uint8_t* p = row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba8 c) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  std::uint8_t* p = row(y) + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::fill(Rgba8 c) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
}

namespace {
// Clamps both edges and takes the size from them. With an image 10 wide, x = -2 and w = 5 give
// edges 0 and 3, so 3 columns remain. An area wholly outside has both edges on the same border and
// comes out with size 0.
PixelRect clipTo(const Image& image, PixelRect area) {
  const int x0 = std::clamp(area.x, 0, image.width), y0 = std::clamp(area.y, 0, image.height);
  const int x1 = std::clamp(area.x + area.w, 0, image.width), y1 = std::clamp(area.y + area.h, 0, image.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

Image crop(const Image& image, PixelRect area) {
  const PixelRect r = clipTo(image, area);
  Image out(r.w, r.h);
  for (int y = 0; y < r.h; ++y) std::memcpy(out.row(y), image.row(r.y + y) + r.x * 4, std::size_t(r.w) * 4);
  return out;
}

std::size_t countOpaquePixels(const Image& image, PixelRect area, std::uint8_t threshold) {
  const PixelRect r = clipTo(image, area);
  std::size_t count = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint8_t* p = image.row(y) + r.x * 4;
    // The comparison is strict: with threshold 0, an alpha of 1 counts and an alpha of 0 does not.
    for (int x = 0; x < r.w; ++x, p += 4) count += p[3] > threshold ? 1 : 0;
  }
  return count;
}

namespace {
// Takes ownership of data, which must hold 4 bytes per pixel, and frees it after the copy. The
// fields are set by hand because the sizing constructor would first fill pixels that are
// overwritten at once.
std::optional<Image> fromStb(stbi_uc* data, int w, int h, const std::string& what) {
  if (data == nullptr) {
    log::error("cannot decode image " + what + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(data);
  return image;
}
}  // namespace

namespace {
// The header's claim, checked before anything is allocated for the pixels.
bool withinBound(bool headerRead, int w, int h, std::int64_t maxPixels, const std::string& what) {
  if (!headerRead) {
    log::error("cannot decode image " + what + ": " + stbi_failure_reason());
    return false;
  }
  // Widened to 64 bits before multiplying, as 65536 x 65536 does not fit an int. The bound itself
  // is allowed: with the default, 8192 x 8192 passes and 8193 x 8192 is refused.
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > maxPixels) {
    log::error("refusing to decode image " + what + ": " + std::to_string(w) + "x" + std::to_string(h) +
               " is more than " + std::to_string(maxPixels) + " pixels");
    return false;
  }
  return true;
}
}  // namespace

std::optional<Image> loadImage(const std::string& path, std::int64_t maxPixels) {
  int w = 0, h = 0, channels = 0;
  const bool headerRead = stbi_info(path.c_str(), &w, &h, &channels) != 0;  // before reading w and h
  if (!withinBound(headerRead, w, h, maxPixels, path)) return std::nullopt;
  // The 4 asks for RGBA whatever the file stores, which is what fromStb() counts on; channels
  // receives the file's own count and is not used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);  // before reading w and h
  return fromStb(data, w, h, path);
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> fileBytes, std::int64_t maxPixels) {
  // stb_image takes the length as an int, so a larger buffer is turned away before the cast below.
  if (fileBytes.empty() || fileBytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    log::error("cannot decode an image of " + std::to_string(fileBytes.size()) + " bytes");
    return std::nullopt;
  }
  const int size = int(fileBytes.size());
  int w = 0, h = 0, channels = 0;
  // A statement of its own, because arguments may be evaluated in any order: inside the call
  // below, w and h could be passed while still 0.
  const bool headerRead = stbi_info_from_memory(fileBytes.data(), size, &w, &h, &channels) != 0;
  if (!withinBound(headerRead, w, h, maxPixels, "from memory")) return std::nullopt;
  stbi_uc* data = stbi_load_from_memory(fileBytes.data(), size, &w, &h, &channels, 4);
  return fromStb(data, w, h, "from memory");
}

bool saveImagePng(const Image& image, const std::string& path) {
  if (image.empty()) {
    log::error("refusing to write an empty image to " + path);
    return false;
  }
  return writePng(path, image.width, image.height, image.pixels.data());
}

}  // namespace zv::render
