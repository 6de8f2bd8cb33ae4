/*
 * Decoding runs in a fixed order: bounded decode, alpha forced to opaque, source size noted, then
 * scaling down. Cutting to a circle is a separate step that edits an image in place through its
 * alpha alone.
 */
#include "app/contest/profile_picture_decode.h"

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Box-filters `src` down so that its longest side is at most `maxSide`.
render::Image scaledDown(const render::Image& src, int maxSide) {
  const int longest = std::max(src.width, src.height);
  if (longest <= maxSide) return src;
  // One factor serves both sides, so 2048 × 1000 with a limit of 1024 becomes 1024 × 500. A very
  // thin picture would round down to zero, hence the minimum of 1.
  const double f = static_cast<double>(maxSide) / longest;
  const int w = std::max(1, static_cast<int>(src.width * f));
  const int h = std::max(1, static_cast<int>(src.height * f));
  render::Image out(w, h);
  for (int y = 0; y < h; ++y) {
    // Each output row averages source rows y0 up to but not including y1, and neighbours share
    // their bounds: 5 rows going to 2 split into 0–1 and 2–4. The product is taken in long long
    // because a long, thin source could overflow an int.
    const int y0 = static_cast<int>(static_cast<long long>(y) * src.height / h);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * src.height / h));
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * src.width / w);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * src.width / w));
      unsigned long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* p = src.row(sy) + x0 * 4;
        for (int sx = x0; sx < x1; ++sx, p += 4) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      const unsigned long n = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
      out.setPixel(x, y, {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                          static_cast<std::uint8_t>(sum[2] / n), 255});
    }
  }
  return out;
}

}  // namespace

void cutToCircle(render::Image& image) {
  if (image.empty()) return;
  const double rx = image.width / 2.0, ry = image.height / 2.0;
  const double edge = 1.0 / std::min(rx, ry);  // one pixel, in units of the radius
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      // Coverage is one half on the ellipse itself. In a 100 × 100 image edge is 0.02, so d = 0.99
      // gives 1 and d = 1.01 gives 0.
      const double coverage = std::clamp((1.0 - d) / edge + 0.5, 0.0, 1.0);
      std::uint8_t* p = image.row(y) + x * 4;
      p[3] = static_cast<std::uint8_t>(p[3] * coverage + 0.5);
    }
}

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  // The platform's decoder reads the header first and refuses a picture that claims more pixels
  // than the bound before anything is allocated.
  std::optional<render::Image> img = render::decodeImage(bytes, limits.maxSourcePixels);
  if (!img || img->empty()) return std::nullopt;
  for (std::size_t i = 3; i < img->pixels.size(); i += 4) img->pixels[i] = 255;

  DecodedPicture out;
  out.sourceWidth = img->width;
  out.sourceHeight = img->height;
  // Raising the limit to at least 1 keeps the scale factor positive.
  out.image = scaledDown(*img, std::max(1, limits.maxSide));
  return out;
}

}  // namespace zv::app
