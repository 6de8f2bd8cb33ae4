// 720's play colours: bright on the app's dark background. Menus and dialogs use the look guide's
// surfaces from ui::theme.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::run720::palette {

using ui::theme::rgb;

// What the scene hands the game manager as its obstacleColors.
inline std::vector<Color> obstacleColors() {
  return {
      rgb(0xFF5C7A),  // rose
      rgb(0x4CC9F0),  // sky
      rgb(0x3DDC97),  // mint
      rgb(0xB388FF),  // lilac
      rgb(0xFF9F43),  // tangerine
      rgb(0xF15BB5),  // magenta
  };
}

inline constexpr Color kCoin = rgb(0xF7C948);
inline constexpr Color kCoinShine = rgb(0xFFF1B8);
inline constexpr Color kHub = rgb(0x120E33);           // the dark pin an obstacle turns about
inline constexpr Color kShine = rgb(0xFFFFFF, 0.55f);  // the ball's highlight
inline constexpr Color kDust = rgb(0xB9B5E0, 0.16f);   // the faint dots that show the camera moving
inline constexpr Color kShade = rgb(0x0B0822, 0.62f);  // behind the menus

}  // namespace zv::games::run720::palette
