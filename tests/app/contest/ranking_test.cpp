// The board's ranking from an ascending query result: ranks from the end, rows that lack a
// nickname or the key, the player's own rank or "N+".
#include <gtest/gtest.h>

#include "app/contest/leaderboard_ranking.h"

namespace zv::app {
namespace {

using backend::core::Json;

// Entries as the query delivers them, lowest first: {id, score or -1 for none, nickname or ""}.
struct E {
  std::string id;
  int score;
  std::string nickname;
};

std::vector<backend::Snapshot> delivered(const std::vector<E>& entries) {
  Json children = Json::array();
  for (const E& e : entries) {
    Json rec = Json::object();
    if (e.score >= 0) rec["hexa"] = e.score;
    if (!e.nickname.empty()) rec["nickname"] = e.nickname;
    rec["coin"] = 5;
    children.push_back(Json::array({e.id, rec}));
  }
  return backend::Snapshot::ofChildren("users", children).children();
}

std::vector<std::pair<int, std::string>> placed(const BoardPlan& plan, const std::vector<backend::Snapshot>& list) {
  std::vector<std::pair<int, std::string>> out;
  for (const BoardRow& r : plan.rows) out.emplace_back(r.rank, list[r.entry].key());
  return out;
}

TEST(BoardRanking, RanksCountFromTheEndAndSkipEntriesWithoutNickname) {
  struct Case {
    const char* what;
    std::vector<E> entries;
    std::string player;
    std::string ownIndex;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"four entries, the player second",
       {{"d", 10, "dee"}, {"c", 20, "cee"}, {"me", 30, "meme"}, {"a", 40, "aye"}},
       "me",
       "2",
       {{1, "a"}, {2, "me"}, {3, "c"}, {4, "d"}}},
      {"a nameless entry keeps its rank for nobody",
       {{"d", 10, "dee"}, {"c", 20, ""}, {"b", 30, "bee"}},
       "x",
       "3+",
       {{1, "b"}, {3, "d"}}},
      {"an entry lacking the key (sorted first) is walked but not placed",
       {{"nokey", -1, "nokey"}, {"a", 5, "aye"}},
       "nokey",
       "2",
       {{1, "a"}}},
      {"ties: the later-delivered entry ranks higher",
       {{"first", 7, "one"}, {"second", 7, "two"}},
       "first",
       "2",
       {{1, "second"}, {2, "first"}}},
      {"an empty result", {}, "me", "0+", {}},
  };
  for (const Case& c : cases) {
    const auto list = delivered(c.entries);
    const BoardPlan plan = planBoard(list, "hexa", c.player);
    EXPECT_EQ(plan.ownIndex, c.ownIndex) << c.what;
    EXPECT_EQ(placed(plan, list), c.rows) << c.what;
  }
}

TEST(BoardRanking, OnlyTheTopTenAreWalkedAndTheOwnRankComesFromAllHundred) {
  std::vector<E> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back({"p" + std::to_string(i), i, "n" + std::to_string(i)});
  const auto list = delivered(hundred);

  // p63 is 37th from the top (p99 first).
  const BoardPlan plan = planBoard(list, "hexa", "p63");
  EXPECT_EQ(plan.ownIndex, "37");
  ASSERT_EQ(plan.rows.size(), 10u);
  EXPECT_EQ(list[plan.rows.front().entry].key(), "p99");
  EXPECT_EQ(plan.rows.back().rank, 10);
  EXPECT_EQ(list[plan.rows.back().entry].key(), "p90");

  EXPECT_EQ(planBoard(list, "hexa", "outsider").ownIndex, "100+");
  EXPECT_EQ(planBoard(list, "hexa", "p0").ownIndex, "100");
}

TEST(BoardRanking, AValueOfTheWrongKindCountsAsMissing) {
  // Delivered as the database orders them: texts and objects come after every number.
  Json children = Json::array({
      Json::array({"low", {{"hexa", 10}, {"nickname", "low"}}}),
      Json::array({"objnick", {{"hexa", 30}, {"nickname", {{"first", "x"}}}}}),
      Json::array({"top", {{"hexa", 40}, {"nickname", "top"}}}),
      Json::array({"texty", {{"hexa", "99999"}, {"nickname", "texty"}}}),
      Json::array({"boss", {{"hexa", {{"a", 1}}}, {"nickname", "boss"}}}),
  });
  const auto list = backend::Snapshot::ofChildren("users", children).children();
  const BoardPlan plan = planBoard(list, "hexa", "low");
  // The two values that are not numbers rank below every number, as missing ones do; the object
  // nickname keeps its rank for nobody.
  EXPECT_EQ(placed(plan, list), (std::vector<std::pair<int, std::string>>{{1, "top"}, {3, "low"}}));
  EXPECT_EQ(plan.ownIndex, "3");
  EXPECT_EQ(planBoard(list, "hexa", "boss").ownIndex, "5");
}

}  // namespace
}  // namespace zv::app
