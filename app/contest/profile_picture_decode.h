// Turning downloaded picture bytes into an image for the profile's picture element. A picture is
// text from the web like any other: its header is checked before anything is allocated, so a
// small file that claims to be enormous is refused instead of decoded, and a picture larger than
// the screen needs is scaled down. The result is opaque (no alpha), as a photo is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/render.h"

namespace zv::app {

struct PictureLimits {
  int maxSourcePixels = 4096 * 4096;  // width × height the file may claim
  int maxSide = 1024;                 // the longest side kept after decoding
};

struct DecodedPicture {
  render::Image image;
  int sourceWidth = 0;  // the picture's own size (its aspect ratio), before any scaling down
  int sourceHeight = 0;
};

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});

// Makes everything outside the ellipse inscribed in the image transparent, with a one-pixel soft
// edge: the profile shows its picture in the avatar's circle.
void cutToCircle(render::Image& image);

}  // namespace zv::app
