// The block puzzle's colours for play: five unit colours chosen bright on the dark background and
// apart in lightness as well as hue, each with a mark of its own so that no player has to tell
// them by hue alone; the board's cells and the shadow of a piece that would fit.
#pragma once

#include <array>

#include "platform/ui/ui.h"

namespace zv::games::blockpuzzle {

using ui::theme::rgb;

inline constexpr std::array<Color, 5> kUnitColours{
    rgb(0xF7C948),  // 1: gold
    rgb(0x4CC9F0),  // 2: sky
    rgb(0xFF5C7A),  // 3: coral
    rgb(0x3DDC97),  // 4: mint
    rgb(0xB57BFF),  // 5: violet
};

// The mark drawn on a unit of each colour (value 1..5).
enum class ColourMark { Dot, Bar, Triangle, Diamond, Ring };
inline constexpr std::array<ColourMark, 5> kColourMarks{ColourMark::Dot, ColourMark::Bar, ColourMark::Triangle,
                                                       ColourMark::Diamond, ColourMark::Ring};

inline constexpr Color kCellColour = rgb(0x2B2668);
inline constexpr Color kShadowColour = rgb(0x8A83E6);
inline constexpr Color kBoardBackdrop = rgb(0x0E0B2A, 0.8f);
inline constexpr Color kMarkColour = rgb(0x120E33, 0.55f);

}  // namespace zv::games::blockpuzzle
