// The play colours of the tower and its sky: bright blocks over deep two-colour gradients, one
// entry per palette step.
#pragma once

#include <vector>

#include "games/stack/color_controller.h"
#include "platform/ui/ui.h"

namespace zv::games::stack::palette {

inline std::vector<ColorBP> towerPalette() {
  using ui::theme::rgb;
  return {
      {rgb(0xFF8A3D), rgb(0x3B1F5E), rgb(0x140C2B)},  // the game's orange
      {rgb(0xFFD166), rgb(0x43305E), rgb(0x1A1030)},
      {rgb(0x3DDC97), rgb(0x123E4A), rgb(0x0A1A24)},
      {rgb(0x4CC9F0), rgb(0x1C2C66), rgb(0x0C1233)},
      {rgb(0x9B7BFF), rgb(0x2A1C66), rgb(0x110C33)},
      {rgb(0xFF5C7A), rgb(0x4A1838), rgb(0x1E0A1A)},
      {rgb(0xF7C948), rgb(0x2B2466), rgb(0x120E33)},
      {rgb(0x2EC4B6), rgb(0x0F3A44), rgb(0x08161C)},
  };
}

}  // namespace zv::games::stack::palette
