/*
 * Checks how colour markup becomes a list of coloured runs, and how the same markup is stripped to
 * plain text. Only a well-formed colour tag with its matching close takes effect; the other tags
 * tried here stay visible as ordinary text in the base colour.
 */
#include <gtest/gtest.h>

#include "platform/render/internal/draw/rich_text.h"

namespace zv::render {
namespace {

const Color kBase = Color::white();
const Color kGold = Color::hex("#C3C23C");
const Color kRed = Color::hex("#FF0000");

TEST(RichText, ParsesTagsIntoColouredRuns) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
  };
  // A close tag pairs with the nearest open one and restores the colour around it, so "d" in the
  // nested row is red again. With two opens and one close, the inner pair wins and the outer tag
  // turns into text. Neighbouring text of one colour merges, which is why the empty pair yields a
  // single "ab" run.
  const Case cases[] = {
      {"plain", "Coin kazandın", {{"Coin kazandın", kBase}}},
      {"empty", "", {}},
      {"one tag", "You won <color=#C3C23C>150</color> Coins", {{"You won ", kBase}, {"150", kGold}, {" Coins", kBase}}},
      {"tag at the start", "<color=#C3C23C>150</color> Coin kazandın", {{"150", kGold}, {" Coin kazandın", kBase}}},
      {"nested", "a<color=#FF0000>b<color=#C3C23C>c</color>d</color>e",
       {{"a", kBase}, {"b", kRed}, {"c", kGold}, {"d", kRed}, {"e", kBase}}},
      {"alpha, quotes and names", "<color=\"#FF000080\">x</color><color=red>y</color>",
       {{"x", kRed.withAlpha(128 / 255.0f)}, {"y", kRed}}},
      {"unclosed stays text", "<color=#C3C23C>150 Coins", {{"<color=#C3C23C>150 Coins", kBase}}},
      {"stray close stays text", "150</color> Coins", {{"150</color> Coins", kBase}}},
      {"bad colour stays text", "<color=#C3C23>150</color>", {{"<color=#C3C23>150</color>", kBase}}},
      {"unknown name stays text", "<color=mauve>150</color>", {{"<color=mauve>150</color>", kBase}}},
      {"other tags stay text", "<b>bold</b> <size=40>x</size>", {{"<b>bold</b> <size=40>x</size>", kBase}}},
      {"comparison signs", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
      {"one close for two opens", "<color=#FF0000>a<color=#C3C23C>b</color>c",
       {{"<color=#FF0000>a", kBase}, {"b", kGold}, {"c", kBase}}},
      {"empty pair", "a<color=#FF0000></color>b", {{"ab", kBase}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRichText(c.text, kBase), c.runs) << c.name;
}

TEST(RichText, StrippingKeepsWhatIsShown) {
  EXPECT_EQ(stripRichText("You won <color=#C3C23C>150</color> Coins"), "You won 150 Coins");
  // Stripping follows the parser: an unclosed tag is shown, so it must be kept.
  EXPECT_EQ(stripRichText("<color=#C3C23C>150"), "<color=#C3C23C>150");
  EXPECT_EQ(stripRichText("İyi <color=red>şanslar</color>!"), "İyi şanslar!");
}

}  // namespace
}  // namespace zv::render
