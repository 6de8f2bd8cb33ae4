// Whole-picture effects done on the CPU: the blur behind pause and game-over screens, fades.
#pragma once

#include "platform/render/internal/draw/image.h"

namespace zv::render {

// Blurs in place with `passes` separable box blurs of the given radius (pixels); three passes are
// close to a Gaussian of sigma ~ radius. Edges repeat the border pixel, so a blurred frame does not
// darken at its sides. Colour is averaged with alpha premultiplied, so transparent pixels don't
// bleed black into their neighbours. radius <= 0 or passes <= 0 leave the image as it is.
void boxBlur(Image& image, int radius, int passes = 3);

// The picture at half the width and height, each pixel the mean of four. A blur of a half-size
// copy drawn stretched back looks the same as a full-size blur of twice the radius, at a quarter
// of the cost (about 10 ms for a 540 x 960 frame at full size on the software path).
Image halfSize(const Image& image);

// Draws `color` over the image at opacity amount * color.a (0 = unchanged, 1 = solid colour).
void fade(Image& image, const Color& color, float amount);

}  // namespace zv::render
