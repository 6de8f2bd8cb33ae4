// Darar Aziz's play colours, bright on the app's dark background; the menus use the look
// guide's surfaces from ui::theme.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::roundball::palette {

using ui::theme::rgb;

// What the wall, the title and the score cycle through.
inline std::vector<Color> cycleColors() {
  return {
      rgb(0x4CC9F0),  // sky
      rgb(0x3DDC97),  // mint
      rgb(0xB388FF),  // lilac
      rgb(0xF15BB5),  // magenta
      rgb(0xFF9F43),  // tangerine
  };
}

inline constexpr Color kSpike = rgb(0xFF5C7A);
inline constexpr Color kSpikeEdge = rgb(0xFFB3C1);
inline constexpr Color kPoint = rgb(0xF7C948);
inline constexpr Color kPointShine = rgb(0xFFF1B8);
inline constexpr Color kBall = rgb(0xFFFFFF);
inline constexpr Color kBallTrail = rgb(0x4CC9F0, 0.55f);
inline constexpr Color kArenaFloor = rgb(0x1C1650);  // inside the wall, a shade above the background
inline constexpr Color kArenaMarks = rgb(0xB9B5E0, 0.18f);
inline constexpr Color kWallHit = rgb(0x4CC9F0);
inline constexpr Color kDead = rgb(0xFF5C7A);
inline constexpr Color kFader = rgb(0x120E33);
inline constexpr Color kShade = rgb(0x0B0822, 0.62f);

}  // namespace zv::games::roundball::palette
