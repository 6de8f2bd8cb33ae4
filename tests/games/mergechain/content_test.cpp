// The game's content: the value table (resource and fallback), what tiles show, and the board's
// save in the preferences store.
#include <gtest/gtest.h>

#include <set>

#include "games/mergechain/board_save.h"
#include "games/mergechain/value_table.h"
#include "platform/engine/internal/prefs_store.h"

namespace zv::games::mergechain {
namespace {

// The rules that the resource and the built-in table must both meet. A failed ASSERT leaves only
// this helper, not the test that called it.
void expectPlayableTable(const ValueTable& table) {
  ASSERT_GE(table.rows.size(), 30u);
  std::set<int> scores;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const ItemData& row = table.rows[i];
    // Row 0 is 2, row 2 is 8 and row 29 is 1 << 30, the largest power of two a 32-bit int holds; a
    // 31st row would overflow.
    EXPECT_EQ(row.number, 2 << i) << "row " << i << ": powers of two from 2";
    EXPECT_GT(row.score, 0);
    // insert() reports false for a score already seen. Two rows with one score would make a saved
    // tile ambiguous when it is loaded.
    EXPECT_TRUE(scores.insert(row.score).second) << "a saved tile names its row by its score";
    EXPECT_FALSE(row.character.empty());
    EXPECT_GE(contrastRatio(row.color, table.displayContentColor), kMinNumberContrast) << "row " << i << " " << row.color.toHex();
    // Every value up to the highest tells itself apart from every other one (4 is not 8192).
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GE(colourDistance(row.color, table.rows[j].color), kMinTileColourDistance)
          << row.number << " " << row.color.toHex() << " looks like " << table.rows[j].number << " "
          << table.rows[j].color.toHex();
  }
}

TEST(ValueTable, ColourDistanceTellsNearFromFar) {
  // The scale runs from 0 for equal colours to about 100 between black and white, which gives the
  // thresholds here their meaning.
  EXPECT_FLOAT_EQ(colourDistance(Color::white(), Color::white()), 0);
  EXPECT_NEAR(colourDistance(Color::black(), Color::white()), 100, 0.1);
  EXPECT_LT(colourDistance(Color(0.50f, 0.20f, 0.20f), Color(0.51f, 0.20f, 0.20f)), 2) << "one step of a channel";
  EXPECT_GT(colourDistance(Color(0.8f, 0.1f, 0.1f), Color(0.1f, 0.6f, 0.1f)), 60) << "red against green";
}

TEST(ValueTable, TheResourceIsLongReadableAndUnambiguous) {
  const ValueTable table = loadValueTable();
  expectPlayableTable(table);
  EXPECT_EQ(table.rows.back().number, 1 << 30) << "the resource, not the fallback, was loaded";
}

// Held to the same rules as the resource, so a game that runs on the fallback has as many values
// and equally legible tiles.
TEST(ValueTable, TheFallbackIsPlayableToo) { expectPlayableTable(builtInValueTable()); }

TEST(ValueTable, BrokenResourcesAreRefused) {
  EXPECT_FALSE(parseValueTable("2 A 2 #112233\n"));  // one row
  // The second row's number has a letter after it; one bad row refuses the whole table instead of
  // being skipped.
  EXPECT_FALSE(parseValueTable("2 A 2 #112233\n4x B 4 #112233\n"));
  EXPECT_FALSE(parseValueTable("2 A 2 #112233\n4 B 4 blue\n"));
  // The rows are good here, and the text colour line alone is enough to refuse the table.
  EXPECT_FALSE(parseValueTable("text red\n2 A 2 #112233\n4 B 4 #112233\n"));
  // Covers what a good table may hold: comments, blank lines, a text colour and a tile colour with
  // alpha. The second row's number is 4 and its score 5, so a parser that mixed up the two columns
  // would be caught.
  auto ok = parseValueTable("# comment\n\ntext #000000\n2 A 2 #112233\n4 B 5 #445566AA\n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->rows[1].score, 5);
  EXPECT_FLOAT_EQ(ok->rows[1].color.a, 0xAA / 255.0f);
  EXPECT_EQ(ok->displayContentColor, Color::black());
}

TEST(ValueTable, BigNumbersAreShortenedToFitATile) {
  // Neither plain rule gives the whole list: dividing by 1000 would show 524288 as 524K, and
  // cutting off after dividing by 1024 would show 12000 as 11K.
  const std::pair<int, const char*> cases[] = {{2, "2"},        {8192, "8192"},  {16384, "16K"},      {524288, "512K"},
                                               {1 << 20, "1M"}, {1 << 30, "1G"}, {12000, "12K"},      {-5, "-5"},
                                               {3000000, "3M"}};
  for (auto [number, text] : cases) EXPECT_EQ(tileNumberText(number), text) << number;
}

TEST(BoardSave, KeysFollowTheItemPattern) {
  // The index is padded to three digits.
  EXPECT_EQ(itemKey(0, "Score"), "Item.000.Score");
  EXPECT_EQ(itemKey(34, "PosX"), "Item.034.PosX");
  EXPECT_EQ(itemKey(123, "PosY"), "Item.123.PosY");
}

class BoardSaveTest : public ::testing::Test {
 protected:
  // A store of its own, not the shared instance, so saves don't leak between tests. It must stay
  // above prefs, which is made from it.
  PrefsStore store;
  PrefsSpace prefs = store.defaultSpace();
  std::vector<ItemData> table = builtInValueTable().rows;
  std::vector<SavedTile> tiles{{2, {0, 0}}, {8, {0, 1}}, {4, {1, 0}}, {2, {1, 1}}};
};

TEST_F(BoardSaveTest, RoundTripsValuesByCell) {
  saveBoard(prefs, tiles);
  EXPECT_EQ(prefs.getInt(kItemCountKey), 4);
  EXPECT_EQ(prefs.getInt("Item.001.Score"), 8);
  // Saved tiles carry scores, but the loaded grid holds row ids: score 8 comes back as id 2, score
  // 4 as id 1 and score 2 as id 0.
  auto grid = loadSavedBoard(prefs, 2, 2, table);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->at({0, 0}), 0);
  EXPECT_EQ(grid->at({0, 1}), 2);
  EXPECT_EQ(grid->at({1, 0}), 1);
  EXPECT_EQ(grid->at({1, 1}), 0);
}

TEST_F(BoardSaveTest, RefusesSavesThatDoNotFillTheBoard) {
  EXPECT_FALSE(loadSavedBoard(prefs, 2, 2, table)) << "nothing saved";
  saveBoard(prefs, tiles);
  // Four tiles are saved, and a board of 3 × 2 needs six.
  EXPECT_FALSE(loadSavedBoard(prefs, 3, 2, table)) << "another board size";
  // Moves the tile at (1,1) onto a neighbour; with four tiles for four cells, one cell is then
  // also left empty.
  prefs.setInt("Item.003.PosY", 0);
  EXPECT_FALSE(loadSavedBoard(prefs, 2, 2, table)) << "two tiles in one cell";
  // Each change is undone before the next one, so every refusal has a single cause.
  prefs.setInt("Item.003.PosY", 1);
  prefs.setInt("Item.002.Score", 7);
  EXPECT_FALSE(loadSavedBoard(prefs, 2, 2, table)) << "a score of no row";
  prefs.setInt("Item.002.Score", 4);
  prefs.setInt("Item.000.PosX", 5);
  EXPECT_FALSE(loadSavedBoard(prefs, 2, 2, table)) << "off the board";
}

}  // namespace
}  // namespace zv::games::mergechain
