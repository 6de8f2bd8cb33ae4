// The value table: one row per tile value (a tile's ID is its row), with the colour it is drawn
// in, the number or character it shows and the points it is worth. The game's table lives in the
// text resource "mergechain_values"; a built-in ramp stands in when the resource is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::mergechain {

struct ItemData {
  Color color;
  int number = 0;
  std::string character;  // one character (UTF-8), shown in the Characters display mode
  int score = 0;
};

struct ValueTable {
  std::vector<ItemData> rows;
  Color displayContentColor = Color::white();
  Color outLineColor = Color::white();
};

inline constexpr std::string_view kValueTableResource = "mergechain_values";

// Lines "number character score #RRGGBB[AA]" (lowest value first), plus "text #colour" and
// "outline #colour"; blank lines and lines starting with '#' are skipped. Nothing when a line does
// not parse or the table has fewer than two rows.
std::optional<ValueTable> parseValueTable(std::string_view text);

// The resource's table, or the built-in one (logged) when it is missing or broken.
ValueTable loadValueTable();
// Powers of two from 2 to 2^30, each in a colour of its own: the table when no resource is found.
ValueTable builtInValueTable();

// Tile colours keep at least this contrast with the white numbers (bold large text).
inline constexpr float kMinNumberContrast = 3.0f;
float relativeLuminance(const Color& c);
float contrastRatio(const Color& a, const Color& b);

// How far apart two colours look: the straight distance in CIELAB (D65), where about 2 is the
// smallest step an eye notices side by side and 20 or more tells tiles apart at a glance.
float colourDistance(const Color& a, const Color& b);
// Every two values of a table are at least this far apart, so no tile passes for another.
inline constexpr float kMinTileColourDistance = 20.0f;

// What a tile shows for a number: up to four digits as they are, larger powers of 1024 as
// "16K", "1M", "1G", other large numbers in thousands ("12K").
std::string tileNumberText(int number);

}  // namespace zv::games::mergechain
