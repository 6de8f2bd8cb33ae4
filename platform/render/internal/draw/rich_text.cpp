/*
 * Turns text with colour tags into coloured runs, or into the same text without the tags. Both
 * public functions walk the token list from tokenize, so they agree on which bytes count as tags.
 * That list is built in two passes: the first cuts the text into plain stretches and recognised
 * tags, the second pairs the tags. Paired tags only change the colour; everything else is copied
 * out byte for byte.
 */
#include "platform/render/internal/draw/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace zv::render {

namespace {

enum class TokenKind { Text, Open, Close };

// Offsets are half-open, and the tokens tile the source in order without gaps, so copying the
// unmatched ones loses nothing.
struct Token {
  TokenKind kind;
  std::size_t begin, end;  // the token's bytes in the source
  Color color;             // for Open
  bool matched = false;    // for Open and Close
};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: std::tolower is undefined for negative values, which bytes of
           // non-ASCII text can be where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<Color> namedColor(std::string_view name) {
  static const std::array<std::pair<std::string_view, Color>, 11> kNames{{
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  }};
  for (const auto& [n, c] : kNames)
    if (equalsIgnoreCase(n, name)) return c;
  return std::nullopt;
}

std::optional<Color> parseValue(std::string_view value) {
  // The size test keeps a lone quote from counting as both ends. A quote on one side only stays in
  // the value, which then matches no colour.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    Color c;
    if (!Color::tryParseHex(value, c)) return std::nullopt;
    return c;
  }
  return namedColor(value);
}

// A tag starting at text[pos] == '<', or nothing if the bytes there are not one of ours.
std::optional<Token> readTag(std::string_view text, std::size_t pos) {
  // Stops at the first '>', so in "<b <color=red>" the first '<' gives no tag, while the second is
  // tried on its own and does.
  const std::size_t close = text.find('>', pos + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inner = text.substr(pos + 1, close - pos - 1);
  if (equalsIgnoreCase(inner, "/color")) return Token{TokenKind::Close, pos, close + 1, {}};
  constexpr std::string_view kOpen = "color=";
  if (inner.size() > kOpen.size() && equalsIgnoreCase(inner.substr(0, kOpen.size()), kOpen)) {
    if (std::optional<Color> c = parseValue(inner.substr(kOpen.size()))) return Token{TokenKind::Open, pos, close + 1, *c};
  }
  return std::nullopt;
}

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t textStart = 0, pos = 0;
  auto flushText = [&](std::size_t end) {
    if (end > textStart) tokens.push_back({TokenKind::Text, textStart, end, {}});
  };
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    if (std::optional<Token> tag = readTag(text, pos)) {
      flushText(pos);
      tokens.push_back(*tag);
      pos = textStart = tag->end;
    } else {
      // Steps past this '<' alone and leaves textStart, so the byte joins the surrounding text.
      ++pos;
    }
  }
  flushText(text.size());
  // Pair closes with the nearest open before them; whatever is left unpaired is plain text.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
      // With two opens and one close, the inner open is paired and the outer one stays visible.
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }
  return tokens;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{baseColor};
  for (const Token& t : tokenize(text)) {
    if (t.kind == TokenKind::Open && t.matched) {
      stack.push_back(t.color);
      continue;
    }
    if (t.kind == TokenKind::Close && t.matched) {
      // Cannot remove baseColor: a matched close has its own matched open pushed earlier.
      stack.pop_back();
      continue;
    }
    const std::string_view piece = text.substr(t.begin, t.end - t.begin);
    // Rejoins text that an unpaired tag had split into several tokens.
    if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += piece;
    else runs.push_back({std::string(piece), stack.back()});
  }
  return runs;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  for (const Token& t : tokenize(text))
    if (t.kind == TokenKind::Text || !t.matched) out += text.substr(t.begin, t.end - t.begin);
  return out;
}

}  // namespace zv::render
