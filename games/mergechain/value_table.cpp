/*
 * Supplies the tile values that the game draws and scores with, from a text resource or, failing
 * that, from a generated ramp of powers of two. loadValueTable is the way in: it hands the
 * resource's text to parseValueTable and falls back on builtInValueTable. The ramp takes its
 * colours from a search over an RGB grid, which weighs contrast against white and distances in
 * CIELAB. tileNumberText stands apart and shortens a number to a label.
 */
#include "games/mergechain/value_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::mergechain {

// One bad line rejects the whole text, so a caller cannot get a table with a row missing and the
// IDs after it shifted.
std::optional<ValueTable> parseValueTable(std::string_view text) {
  ValueTable table;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream row(line);
    std::string head;
    row >> head;
    if (head == "text" || head == "outline") {
      std::string hex;
      Color c;
      if (!(row >> hex) || !Color::tryParseHex(hex, c)) return std::nullopt;
      (head == "text" ? table.displayContentColor : table.outLineColor) = c;
      continue;
    }
    ItemData item;
    std::string hex;
    try {
      std::size_t used = 0;
      // std::stoi stops at the first non-digit: "12x" gives 12 with `used` at 2 of 3 characters,
      // which the size test rejects. A word without a number, or a number too large for int,
      // throws.
      item.number = std::stoi(head, &used);
      if (used != head.size()) return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (!(row >> item.character >> item.score >> hex) || !Color::tryParseHex(hex, item.color)) return std::nullopt;
    table.rows.push_back(std::move(item));
  }
  if (table.rows.size() < 2) return std::nullopt;
  return table;
}

namespace {
// An sRGB channel as light: both the contrast and the colour distance are taken in linear light.
float linearChannel(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
}  // namespace

float relativeLuminance(const Color& c) {
  return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

float contrastRatio(const Color& a, const Color& b) {
  // Taking the lighter one on top makes the argument order irrelevant: equal colours give 1, black
  // and white 1.05 / 0.05 = 21.
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace {

struct Lab {
  float l, a, b;
};

Lab toLab(const Color& c) {
  const float r = linearChannel(c.r), g = linearChannel(c.g), b = linearChannel(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // Near 0 a straight line replaces the cube root, which is infinitely steep there. Black gives f
  // = 16/116, so its l is 116 * 16/116 - 16 = 0.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float labDistance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Colours a tile may take: deep enough for the white number, light and far enough from the
// screen's dark violets to stand out on the board, and not so loud that they glare.
bool usableTileColour(const Color& c, const Lab& lab) {
  static const Lab kBackdrops[] = {toLab(ui::theme::kBackgroundTop), toLab(ui::theme::kBackgroundBottom),
                                   toLab(ui::theme::kSurface)};
  // The extra 0.1 keeps colours clear of the promised limit: 1.05 / (Y + 0.05) >= 3.1 allows a
  // luminance of about 0.289 at most.
  if (contrastRatio(c, Color::white()) < kMinNumberContrast + 0.1f || lab.l < 32) return false;
  if (std::hypot(lab.a, lab.b) > 72) return false;
  for (const Lab& backdrop : kBackdrops)
    if (labDistance(lab, backdrop) < 25) return false;
  return true;
}

// `count` colours spread as far apart as they go: from a sky blue, each next one is the usable
// colour farthest from all taken so far, so the low values, seen together most, differ the most.
std::vector<Color> spreadTileColours(int count) {
  constexpr int kSteps = 24;
  std::vector<std::pair<Color, Lab>> candidates;
  for (int r = 0; r <= kSteps; ++r)
    for (int g = 0; g <= kSteps; ++g)
      for (int b = 0; b <= kSteps; ++b) {
        const Color c(float(r) / kSteps, float(g) / kSteps, float(b) / kSteps);
        const Lab lab = toLab(c);
        if (usableTileColour(c, lab)) candidates.emplace_back(c, lab);
      }
  std::vector<Color> taken;
  if (candidates.empty()) return taken;
  const Lab sky = toLab(Color(0.21f, 0.58f, 0.75f));
  std::size_t next = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i)
    if (labDistance(candidates[i].second, sky) < labDistance(candidates[next].second, sky)) next = i;
  // nearest[i] is candidate i's distance to the closest colour taken so far. Only the newest pick
  // can lower it, so one pass per pick is enough. A taken candidate drops to 0 and can come up
  // again only when no other is above 0.
  std::vector<float> nearest(candidates.size(), std::numeric_limits<float>::max());
  while (int(taken.size()) < count) {
    taken.push_back(candidates[next].first);
    const Lab chosen = candidates[next].second;
    std::size_t farthest = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      nearest[i] = std::min(nearest[i], labDistance(candidates[i].second, chosen));
      if (nearest[i] > nearest[farthest]) farthest = i;
    }
    next = farthest;
  }
  return taken;
}

}  // namespace

float colourDistance(const Color& a, const Color& b) { return labDistance(toLab(a), toLab(b)); }

ValueTable builtInValueTable() {
  ValueTable table;
  static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  // Static, so the costly search runs once and later calls reuse its result.
  static const std::vector<Color> colours = spreadTileColours(30);
  // Row 0 is 2 with "A", row 26 is 2^27 with "1", row 29 is 2^30 with "4". A shift of 30 is also
  // the last that fits a 32-bit int, so a longer ramp needs a wider type as well as more letters.
  for (int k = 1; k <= 30; ++k)
    table.rows.push_back({colours[std::size_t(k - 1)], 1 << k, std::string(1, kLetters[k - 1]), 1 << k});
  table.outLineColor = Color(1, 1, 1, 0.3f);
  return table;
}

ValueTable loadValueTable() {
  if (auto text = sys::SystemServices::instance().resources.load(kValueTableResource)) {
    if (auto table = parseValueTable(*text)) return *table;
    log::warn("mergechain: the value table resource does not parse; using the built-in table");
  } else {
    log::warn("mergechain: no value table resource; using the built-in table");
  }
  return builtInValueTable();
}

std::string tileNumberText(int number) {
  if (number > -10000 && number < 10000) return std::to_string(number);
  // The largest unit is tried first; otherwise 1048576, also a multiple of 1024, would read
  // "1024K" instead of "1M".
  if (number > 0 && number % (1 << 30) == 0) return std::to_string(number >> 30) + "G";
  if (number > 0 && number % (1 << 20) == 0) return std::to_string(number >> 20) + "M";
  if (number > 0 && number % (1 << 10) == 0) return std::to_string(number >> 10) + "K";
  // What is left uses decimal units, cut off rather than rounded: 12999 shows "12K" and 2500000
  // shows "2M".
  if (number >= 1000000) return std::to_string(number / 1000000) + "M";
  return std::to_string(number / 1000) + "K";
}

}  // namespace zv::games::mergechain
