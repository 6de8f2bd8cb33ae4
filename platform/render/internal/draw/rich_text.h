// Colour tags in texts, as the hub writes them: "You won <color=#C3C23C>150</color> Coins".
//
// A tag pair colours what it encloses and pairs nest. The value is #RRGGBB, #RRGGBBAA or a plain
// colour name (red, green, blue, white, black, yellow, cyan, magenta, orange, grey/gray),
// optionally in double quotes. Anything that isn't a well-formed, matched pair — another tag, a
// bad colour, an opening tag never closed, a closing tag never opened — stays in the text as
// written, so a typo shows on screen instead of swallowing words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/internal/math.h"

namespace zv::render {

struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbours of the same colour are merged; empty runs are left out.
std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor);

// The text as shown: matched colour tags removed, everything else kept.
std::string stripRichText(std::string_view text);

}  // namespace zv::render
