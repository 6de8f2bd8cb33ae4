/*
 * Blurs, halves and tints whole RGBA8 images on the CPU with integer arithmetic on each byte. The
 * blur slides a window along the rows into a scratch image, then down the columns back into the
 * original, keeping running sums so that the cost per pixel does not grow with the radius. Images
 * with transparency are premultiplied before the passes and converted back after them.
 */
#include "platform/render/internal/draw/image_effects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zv::render {

namespace {

bool isOpaque(const Image& image) {
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

void premultiply(Image& image) {
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    for (int c = 0; c < 3; ++c) image.pixels[i + c] = std::uint8_t((image.pixels[i + c] * a + 127) / 255);
  }
}

void unpremultiply(Image& image) {
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    // Avoids a division by zero; a fully transparent pixel has no colour to restore.
    if (a == 0) continue;
    for (int c = 0; c < 3; ++c) image.pixels[i + c] = std::uint8_t(std::min(255u, (image.pixels[i + c] * 255 + a / 2) / a));
  }
}

// Fixed-point reciprocal of the window size, so the inner loops multiply instead of divide. With
// 23 fraction bits, 255 * window * inverse stays below 2^32 and the loops vectorise in 32 bits.
struct Averager {
  std::uint32_t inverse;
  explicit Averager(int window) : inverse((std::uint32_t(1) << 23) / std::uint32_t(window)) {}
  // Adding half a unit rounds to nearest and makes up for the truncated inverse. For a window of 3
  // the inverse is 2796202, and a sum of 765 gives 255; without the half it would give 254.
  std::uint8_t operator()(std::uint32_t sum) const { return std::uint8_t((sum * inverse + (1u << 22)) >> 23); }
};

// src and dst must be different images, since the window still reads pixels behind the one being
// written. With radius 1, the row 10, 40, 70 starts with the sum 10 + 10 + 40 = 60 and writes 20;
// adding 70 and dropping 10 gives 120 and writes 40, and the same step again writes 60.
void blurRows(const Image& src, Image& dst, int radius) {
  const int w = src.width;
  const Averager average(2 * radius + 1);
  for (int y = 0; y < src.height; ++y) {
    const std::uint8_t* in = src.row(y);
    std::uint8_t* out = dst.row(y);
    for (int c = 0; c < 4; ++c) {
      auto at = [&](int x) -> std::uint32_t { return in[std::clamp(x, 0, w - 1) * 4 + c]; };
      std::uint32_t sum = 0;
      for (int x = -radius; x <= radius; ++x) sum += at(x);
      for (int x = 0; x < w; ++x) {
        out[x * 4 + c] = average(sum);
        sum += at(x + radius + 1);
        sum -= at(x - radius);
      }
    }
  }
}

// Runs down all columns at once, one row at a time, so memory is read in order.
void blurColumns(const Image& src, Image& dst, int radius, std::vector<std::uint32_t>& sums) {
  const int h = src.height;
  const std::size_t rowBytes = std::size_t(src.pitch());
  const Averager average(2 * radius + 1);
  // One sum per byte of a row. assign() clears what the previous pass left and reuses the memory.
  sums.assign(rowBytes, 0);
  std::uint32_t* sum = sums.data();
  for (int y = -radius; y <= radius; ++y) {
    const std::uint8_t* in = src.row(std::clamp(y, 0, h - 1));
    for (std::size_t i = 0; i < rowBytes; ++i) sum[i] += in[i];
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = dst.row(y);
    const std::uint8_t* entering = src.row(std::min(y + radius + 1, h - 1));
    const std::uint8_t* leaving = src.row(std::max(y - radius, 0));
    for (std::size_t i = 0; i < rowBytes; ++i) {
      out[i] = average(sum[i]);
      sum[i] = sum[i] + entering[i] - leaving[i];
    }
  }
}

}  // namespace

void boxBlur(Image& image, int radius, int passes) {
  if (radius <= 0 || passes <= 0 || image.empty()) return;
  // At alpha 255 premultiplying gives each byte back unchanged, so opaque images skip both
  // conversions.
  const bool opaque = isOpaque(image);
  if (!opaque) premultiply(image);
  Image scratch(image.width, image.height);
  std::vector<std::uint32_t> sums;
  for (int pass = 0; pass < passes; ++pass) {
    blurRows(image, scratch, radius);
    blurColumns(scratch, image, radius, sums);
  }
  if (!opaque) unpremultiply(image);
}

Image halfSize(const Image& image) {
  if (image.empty()) return Image{};
  // An odd last row or column is dropped: a width of 5 gives 2, read from columns 0 to 3. A side
  // of 1 stays 1, and the clamps below then read that same pixel twice.
  Image out(std::max(1, image.width / 2), std::max(1, image.height / 2));
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* a = image.row(std::min(2 * y, image.height - 1));
    const std::uint8_t* b = image.row(std::min(2 * y + 1, image.height - 1));
    std::uint8_t* o = out.row(y);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(2 * x, image.width - 1) * 4, x1 = std::min(2 * x + 1, image.width - 1) * 4;
      for (int c = 0; c < 4; ++c) o[x * 4 + c] = std::uint8_t((a[x0 + c] + a[x1 + c] + b[x0 + c] + b[x1 + c] + 2) / 4);
    }
  }
  return out;
}

void fade(Image& image, const Color& color, float amount) {
  const float f = clamp01(amount) * clamp01(color.a);
  if (f <= 0.0f) return;
  // Running to 256 and not 255 makes the shift by 8 exact at both ends: weight 0 leaves v as it
  // is, and 256 gives exactly the target.
  const std::uint32_t weight = std::uint32_t(f * 256.0f + 0.5f);  // 0..256
  const Rgba8 c = Rgba8::from(color.withAlpha(1.0f));
  // Alpha moves towards 255, so fading also makes transparent pixels more opaque.
  const std::uint32_t target[4] = {c.r, c.g, c.b, 255};
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t v = image.pixels[i + k];
      image.pixels[i + k] = std::uint8_t((v * (256 - weight) + target[k] * weight + 128) >> 8);
    }
  }
}

}  // namespace zv::render
