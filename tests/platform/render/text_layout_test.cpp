/*
 * Checks line wrapping, alignment, ellipsis cutting and the UTF-8 decoding they rest on. Layout
 * takes its measuring function as an argument, so a fake one with fixed letter widths replaces a
 * font and the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/internal/draw/text_layout.h"
#include "platform/render/internal/draw/utf8.h"

namespace zv::render {
namespace {

// Ten units per letter (code point), so widths are easy to reason about.
float tenPerLetter(std::string_view s) {
  float w = 0;
  // decode advances i, so a two-byte letter such as "ş" adds 10, not 20.
  for (std::size_t i = 0; i < s.size();) {
    utf8::decode(s, i);
    w += 10;
  }
  return w;
}

std::vector<std::string> lineTexts(const TextLayout& layout) {
  // Sized from lineWidths rather than from the runs, so a line without runs still shows up as an
  // empty string.
  std::vector<std::string> lines(layout.lineWidths.size());
  for (const PlacedRun& r : layout.runs) lines[std::size_t(r.line)] += r.text;
  return lines;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // A line may fill the width exactly: "kazandın" is 8 letters, 80 units, and fits in 80. In "a bb
  // ccc dddd" at 60, "a bb" takes 40 and adding " ccc" would make 80, so it wraps.
  const Case cases[] = {
      {"Coin kazandın", 1000, {"Coin kazandın"}},
      {"Coin kazandın", 80, {"Coin", "kazandın"}},
      {"a bb ccc dddd", 60, {"a bb", "ccc", "dddd"}},
      {"iki\nsatır", 1000, {"iki", "satır"}},
      {"çokuzunbirkelime", 50, {"çokuz", "unbir", "kelim", "e"}},  // cut between letters, never inside one
      {"ab çokuzunkelime", 50, {"ab", "çokuz", "unkel", "ime"}},
      {"x   y", 30, {"x", "y"}},  // spaces at a break go
      {"", 100, {""}},
  };
  TextLayoutOptions options;
  options.lineHeight = 20;
  for (const Case& c : cases) {
    const TextLayout layout = layoutText(c.text, Color::white(), {0, 0, c.width, 100}, options, tenPerLetter);
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text;
    for (float w : layout.lineWidths) EXPECT_LE(w, std::max(c.width, 10.0f)) << c.text;
  }
}

TEST(TextLayout, AlignsLinesInTheBox) {
  TextLayoutOptions options;
  options.lineHeight = 20;
  options.horizontal = HAlign::Center;
  options.vertical = VAlign::Middle;
  TextLayout layout = layoutText("ab\nabcd", Color::white(), {100, 200, 100, 100}, options, tenPerLetter);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].position, (Vec2{140, 230}));  // 20 wide in 100: x + 40; 40 tall in 100: y + 30
  // The second line is 40 wide, so x is 100 + 30, and it sits one line height below 230.
  EXPECT_EQ(layout.runs[1].position, (Vec2{130, 250}));
  EXPECT_EQ(layout.size, (Vec2{40, 40}));

  options.horizontal = HAlign::Right;
  options.vertical = VAlign::Bottom;
  layout = layoutText("ab", Color::white(), {0, 0, 100, 100}, options, tenPerLetter);
  EXPECT_EQ(layout.runs[0].position, (Vec2{80, 80}));
}

TEST(TextLayout, KeepsColouredRunsOfAWordTogether) {
  const std::vector<TextRun> runs = parseRichText("won <color=#C3C23C>150</color>coins", Color::white());
  TextLayoutOptions options;
  options.lineHeight = 20;
  // "won 150coins" needs 120 units and the box has 90, while "150coins" alone needs 80.
  const TextLayout layout = layoutText(runs, {0, 0, 90, 100}, options, tenPerLetter);
  // "150coins" is one word across two colours: it moves to the next line whole.
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"won", "150coins"}));
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.runs[1].color, Color::hex("#C3C23C"));
  // "coins" starts after the three digits, at x 30, on the second line.
  EXPECT_EQ(layout.runs[2].position, (Vec2{30, 20}));
}

TEST(TextLayout, EllipsisCutsLongNames) {
  EXPECT_EQ(fitWithEllipsis("Ayşe", 100, tenPerLetter), "Ayşe");
  // Five letters and the ellipsis make exactly 60.
  EXPECT_EQ(fitWithEllipsis("Gülşen Öztürk", 60, tenPerLetter), "Gülşe\u2026");
  EXPECT_EQ(fitWithEllipsis("ab cd", 40, tenPerLetter), "ab\u2026");  // no space before the dots
  // The ellipsis is returned even where its own 10 units do not fit.
  EXPECT_EQ(fitWithEllipsis("abc", 5, tenPerLetter), "\u2026");
}

TEST(Utf8, DecodesAndSurvivesBadBytes) {
  // The literal is split because "A" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  const std::string text = "ığ\xFF" "A\xE2\x82";  // a stray byte and a truncated sequence
  std::vector<char32_t> cps;
  for (std::size_t i = 0; i < text.size();) cps.push_back(utf8::decode(text, i));
  // Each bad byte gives one U+FFFD and moves on by one byte, so the cut-off pair E2 82 gives two.
  EXPECT_EQ(cps, (std::vector<char32_t>{0x131, 0x11F, 0xFFFD, U'A', 0xFFFD, 0xFFFD}));
  std::string out;
  for (char32_t c : {char32_t(0x130), char32_t(0x15F), char32_t(0x1F600)}) utf8::append(out, c);
  EXPECT_EQ(out, "İş\xF0\x9F\x98\x80");
  // The first two letters take two bytes each, so the four-byte emoji starts at 4.
  EXPECT_EQ(utf8::previousBoundary(out, out.size()), 4u);
}

}  // namespace
}  // namespace zv::render
