// Whole-picture effects done on the CPU: the blur behind pause and game-over screens, fades.
#pragma once

#include "platform/render/image.h"

namespace zv::render {

// Blurs in place with `passes` separable box blurs of the given radius (pixels); three passes are
// close to a Gaussian of sigma ~ radius. Edges repeat the border pixel, so a blurred frame does not
// darken at its sides. Colour is averaged with alpha premultiplied, so transparent pixels don't
// bleed black into their neighbours. radius <= 0 or passes <= 0 leave the image as it is.
void boxBlur(Image& image, int radius, int passes = 3);

// Draws `color` over the image at opacity amount * color.a (0 = unchanged, 1 = solid colour).
void fade(Image& image, const Color& color, float amount);

}  // namespace zv::render
