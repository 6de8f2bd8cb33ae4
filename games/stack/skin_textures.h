// The skins' pictures, drawn in code at start-up: light patterns (stripes, checks, wood grain,
// marble, dots, gradients, ...) that the block colour tints, so every skin follows the palette.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zv {
class Texture;
}

namespace zv::games::stack {

enum class SkinPattern { Plain, Stripes, Checks, WoodGrain, Marble, Dots, Gradient, Diagonal, Bricks, Waves };

// A square tiling picture of the pattern.
std::shared_ptr<Texture> drawSkinTexture(SkinPattern pattern, int size = 64);

}  // namespace zv::games::stack
