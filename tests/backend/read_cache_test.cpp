// Which writes make the read cache forget a kept read. A leaderboard full of players who all
// have the score stays kept while players outside it change other fields; anything that could
// bring a player in, change one in it, or change the whole collection forgets it.
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/read_cache.h"

namespace zv::backend::core {
namespace {

std::shared_ptr<const SharedRead> children(const Json& pairs) {
  Json result = Json::object();
  result["children"] = pairs;
  return std::make_shared<const SharedRead>(std::move(result));
}

TreeQuery byHexa(std::optional<std::size_t> limit, std::optional<Json> equalTo = std::nullopt) {
  TreeQuery q;
  q.orderByChild = "hexa";
  q.limitToLast = limit;
  q.equalTo = std::move(equalTo);
  return q;
}

// Kept reads: a full board, a board with room left, a board with a player lacking the score, an
// equal-to query, and a record.
ReadCache filled() {
  ReadCache cache;
  const Path users = Path::parse("/users");
  cache.keep("full", users, byHexa(2), children(Json::parse(R"([["a", {"hexa": 5}], ["b", {"hexa": 9, "coin": 1}]])")));
  cache.keep("room", users, byHexa(3), children(Json::parse(R"([["a", {"hexa": 5}], ["b", {"hexa": 9}]])")));
  cache.keep("lacking", users, byHexa(2), children(Json::parse(R"([["z", {"coin": 1}], ["b", {"hexa": 9}]])")));
  cache.keep("equal", users, byHexa(std::nullopt, 9), children(Json::parse(R"([["b", {"hexa": 9}]])")));
  cache.keep("record", Path::parse("/users/c"), std::nullopt,
             std::make_shared<const SharedRead>(Json{{"value", {{"coin", 1}}}}));
  return cache;
}

TEST(ReadCacheTest, AWriteForgetsTheReadsItCanChangeAndNoOthers) {
  struct Case {
    const char* change;
    std::vector<std::string> forgotten;
  };
  const std::vector<Case> cases = {
      {"/users/c/coin", {"room", "lacking", "record"}},  // outside the full board and the equal-to
      {"/users/c/hexa", {"full", "room", "lacking", "equal", "record"}},  // may come in
      {"/users/c/hexa/deeper", {"full", "room", "lacking", "equal", "record"}},
      {"/users/b/coin", {"full", "room", "lacking", "equal"}},  // one of theirs
      {"/users/a/where", {"full", "room", "lacking"}},
      {"/users/d", {"full", "room", "lacking", "equal"}},  // a whole record
      {"/users", {"full", "room", "lacking", "equal", "record"}},
      {"/", {"full", "room", "lacking", "equal", "record"}},
      {"/OnlineUsers", {}},
      {"/version", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ReadCache cache = filled();
    cache.forgetChanged({Path::parse(c.change)});
    for (const char* key : {"full", "room", "lacking", "equal", "record"}) {
      const bool forgotten = std::find(c.forgotten.begin(), c.forgotten.end(), key) != c.forgotten.end();
      EXPECT_EQ(cache.find(key) == nullptr, forgotten) << key;
    }
  }
}

// A player outside a full board whose score changed: the board stays kept while that score is
// below its lowest (or gone), and is read again for a tie, a higher score or a score that is not
// a number. Boards with room, a child lacking the score, or an equal-to are forgotten as before.
TEST(ReadCacheTest, AScoreBelowAFullBoardsLowestKeepsTheBoard) {
  struct Case {
    const char* change;
    Json now;
    bool fullForgotten;
  };
  const Case cases[] = {
      {"/users/c/hexa", 3, false},     {"/users/c/hexa", 4.5, false}, {"/users/c/hexa", nullptr, false},
      {"/users/c/hexa", 5, true},      {"/users/c/hexa", 7, true},    {"/users/c/hexa", "3", true},
      {"/users/c/hexa/deeper", 3, true}, {"/users/a/hexa", 3, true},  // one of the board's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.change) + " = " + c.now.dump());
    ReadCache cache = filled();
    cache.forgetChanged({Path::parse(c.change)}, [&](const Path&) { return c.now; });
    EXPECT_EQ(cache.find("full") == nullptr, c.fullForgotten);
    for (const char* key : {"room", "lacking", "equal"}) EXPECT_EQ(cache.find(key), nullptr) << key;
  }
}

// The store's list of changes grows until it is cleared: each change is looked at once, and a
// list that shrank behind the cache's back (cleared unseen) forgets everything.
TEST(ReadCacheTest, ChangesAreTakenOnceAndAnUnseenClearForgetsAll) {
  ReadCache cache = filled();
  std::vector<Path> changes = {Path::parse("/version")};
  cache.forgetChanged(changes);
  EXPECT_EQ(cache.size(), 5u);
  changes.push_back(Path::parse("/users/c/coin"));
  cache.forgetChanged(changes);
  EXPECT_EQ(cache.find("record"), nullptr);
  EXPECT_NE(cache.find("full"), nullptr);

  cache.keep("record", Path::parse("/users/c"), std::nullopt, std::make_shared<const SharedRead>(Json{{"value", 1}}));
  cache.forgetChanged({Path::parse("/version")});  // shorter than what was seen
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace zv::backend::core
