#include "games/mergechain/value_table.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::games::mergechain {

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

float relativeLuminance(const Color& c) {
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrastRatio(const Color& a, const Color& b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

ValueTable builtInValueTable() {
  ValueTable table;
  static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  for (int k = 1; k <= 30; ++k) {
    const float hue = std::fmod(200.0f + 36.0f * float(k - 1), 360.0f) / 60.0f;
    const float c = 0.62f, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = 0.2f;
    Color rgb;
    switch (int(hue)) {
      case 0: rgb = {c + m, x + m, m}; break;
      case 1: rgb = {x + m, c + m, m}; break;
      case 2: rgb = {m, c + m, x + m}; break;
      case 3: rgb = {m, x + m, c + m}; break;
      case 4: rgb = {x + m, m, c + m}; break;
      default: rgb = {c + m, m, x + m}; break;
    }
    // Deep enough for white numbers, like the resource's colours.
    while (contrastRatio(rgb, Color::white()) < kMinNumberContrast) rgb = {rgb.r * 0.97f, rgb.g * 0.97f, rgb.b * 0.97f};
    table.rows.push_back({rgb, 1 << k, std::string(1, kLetters[k - 1]), 1 << k});
  }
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
  if (number > 0 && number % (1 << 30) == 0) return std::to_string(number >> 30) + "G";
  if (number > 0 && number % (1 << 20) == 0) return std::to_string(number >> 20) + "M";
  if (number > 0 && number % (1 << 10) == 0) return std::to_string(number >> 10) + "K";
  if (number >= 1000000) return std::to_string(number / 1000000) + "M";
  return std::to_string(number / 1000) + "K";
}

}  // namespace zv::games::mergechain
