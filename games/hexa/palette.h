// Zuro's play colours, bright on the app's dark background, and the twelve hexagon skins with
// their costs in points. Menus and dialogs use the look guide's surfaces from ui::theme.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "games/hexa/game_data.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa::palette {

using ui::theme::rgb;

// The colours pieces are dealt from.
inline std::vector<Color> pieceColors() {
  return {rgb(0xFF5C7A), rgb(0x4CC9F0), rgb(0x3DDC97), rgb(0xB388FF), rgb(0xFF9F43), rgb(0xF15BB5)};
}

inline constexpr Color kStarGold = Color{255 / 255.0f, 211 / 255.0f, 43 / 255.0f, 1};
inline constexpr Color kStarEmpty = rgb(0x4A44A0);
inline constexpr Color kBase = rgb(0xF7C948);
inline constexpr Color kStarLine = rgb(0xF7C948, 0.55f);
inline constexpr Color kShine = rgb(0xFFFFFF, 0.22f);
inline constexpr Color kShade = rgb(0x0B0822, 0.62f);

struct Skin {
  Color body;
  Color core;  // the inner hexagon
  int cost;    // points
};

inline const std::array<Skin, kSkinCount>& skins() {
  static const std::array<Skin, kSkinCount> all = {{
      {rgb(0xFFFFFF), rgb(0xB9B5E0), 0},   {rgb(0xF7C948), rgb(0xFFF1B8), 5},
      {rgb(0x4CC9F0), rgb(0xCDEFFF), 10},  {rgb(0x3DDC97), rgb(0xC9F7E3), 15},
      {rgb(0xFF5C7A), rgb(0xFFD0D9), 20},  {rgb(0xB388FF), rgb(0xE7DAFF), 25},
      {rgb(0xFF9F43), rgb(0xFFE0C2), 30},  {rgb(0xF15BB5), rgb(0xFFD3EC), 40},
      {rgb(0x2EC4B6), rgb(0x120E33), 50},  {rgb(0x120E33), rgb(0xF7C948), 60},
      {rgb(0xFFFFFF), rgb(0xFF5C7A), 80},  {rgb(0xF7C948), rgb(0x120E33), 100},
  }};
  return all;
}

// The corners of a hexagon of circumradius r with flat top and bottom.
inline std::vector<Vec2> hexagonPoints(float r) {
  std::vector<Vec2> points;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

}  // namespace zv::games::hexa::palette
