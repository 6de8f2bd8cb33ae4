#include "backend/tree_store.h"

#include <gtest/gtest.h>

#include "backend/error_texts.h"
#include "backend/schema.h"
#include "tests/backend/temp_dir.h"
#include "tests/backend/test_store.h"

namespace zv::backend::core {
namespace {

class TreeStoreTest : public ::testing::Test {
 protected:
  TreeStoreTest() : db(zv::testing::openTestDatabase(dir)), store(*db) { createSchema(*db); }
  Json at(std::string_view p) { return store.read(Path::parse(p)); }
  void put(std::string_view p, const Json& v) { store.set(Path::parse(p), v); }
  std::int64_t rows() {
    Statement& s = db->cached("SELECT count(*) FROM nodes");
    s.step();
    std::int64_t n = s.int64(0);
    s.reset();
    return n;
  }

  zv::testing::TempDir dir;
  std::unique_ptr<Database> db;
  TreeStore store;
};

TEST_F(TreeStoreTest, WritesReplaceSubtreesAndRemovalsPruneEmptyParents) {
  put("/users/a", Json{{"coin", 5}, {"stats", {{"wins", 2}, {"best", "x"}}}});
  put("/users/a/stats/wins", 3);
  EXPECT_EQ(at("/users/a"), (Json{{"coin", 5}, {"stats", {{"wins", 3}, {"best", "x"}}}}));

  put("/users/a/coin/extra", 1);  // a leaf becomes an object when written below
  EXPECT_EQ(at("/users/a/coin"), (Json{{"extra", 1}}));

  put("/users/a/stats", Json{{"best", nullptr}, {"new", Json::object()}});  // nothing left to store
  EXPECT_TRUE(at("/users/a/stats").is_null());
  put("/users/a/coin/extra", nullptr);
  EXPECT_TRUE(at("/users").is_null()) << "the empty parents went with it";
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(at("/").is_null());
}

// A count moves in one statement when it is an integer leaf, and is read the lenient way and
// written whole otherwise; either way it stays within its bounds and the change is noted for
// listeners.
TEST_F(TreeStoreTest, CountsMoveWithinTheirBoundsWhateverFormTheyWereStoredIn) {
  struct Case {
    const char* what;
    Json stored;  // null: absent
    std::int64_t delta, lo, hi;
    Json expected;
  };
  const Case cases[] = {
      {"an integer", 40, 2, 0, 100, 42},
      {"a negative delta", 40, -50, -100, 100, -10},
      {"held at the top", 99, 5, 0, 100, 100},
      {"held at the bottom", 3, -5, 0, 100, 0},
      {"a stored value already past the top", 150, 1, 0, 100, 100},
      {"absent", nullptr, 7, 0, 100, 7},
      {"a number in a text", "500", 1, 0, 1000, 501},
      {"a real", 2.5, 1, 0, 100, 3},
      {"an object", Json{{"x", 1}}, 1, 0, 100, 1},
  };
  for (const Case& c : cases) {
    put("/users/a/coin", c.stored);
    store.clearChanges();
    EXPECT_EQ(store.addToCount(Path::parse("/users/a/coin"), c.delta, c.lo, c.hi), c.expected) << c.what;
    EXPECT_EQ(at("/users/a/coin"), c.expected) << c.what;
    EXPECT_TRUE(at("/users/a/coin").is_number_integer()) << c.what;
    EXPECT_EQ(store.changes().size(), 1u) << c.what;
  }
}

// An operator's search by the start of a nickname: the text is taken as written (no wildcards,
// case kept), letters beyond ASCII included, and only texts are matched.
TEST_F(TreeStoreTest, ChildrenAreFoundByTheStartOfAText) {
  put("/users", Json{{"u1", {{"nickname", "Ali"}}},
                     {"u2", {{"nickname", "Alican"}}},
                     {"u3", {{"nickname", "ali"}}},
                     {"u4", {{"nickname", "A_i"}}},
                     {"u5", {{"nickname", "Şule"}}},
                     {"u6", {{"nickname", 42}}},
                     {"u7", {{"coin", 1}}}});
  const Path users = Path::parse("/users");
  struct Case {
    const char* prefix;
    std::size_t limit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Al", 10, {"u1", "u2"}},  {"Ali", 10, {"u1", "u2"}}, {"Alic", 10, {"u2"}}, {"A_", 10, {"u4"}},
      {"A%", 10, {}},            {"Şu", 10, {"u5"}},        {"4", 10, {}},        {"Al", 1, {"u1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(store.childKeysWithTextPrefix(users, "nickname", c.prefix, c.limit), c.expected) << c.prefix;
}

TEST_F(TreeStoreTest, SiblingsWithSharedPrefixesStayApart) {
  put("/users/ab", Json{{"n", 1}});
  put("/users/ab-c", Json{{"n", 2}});  // '-' sorts before '/', a prefix trap for range scans
  put("/users/ab0", Json{{"n", 3}});
  put("/users/ab", nullptr);
  EXPECT_EQ(at("/users"), (Json{{"ab-c", {{"n", 2}}}, {"ab0", {{"n", 3}}}}));
}

TEST_F(TreeStoreTest, ArraysBecomeObjectsAndBadKeysAreRefused) {
  put("/list", Json::array({"a", nullptr, "c"}));
  EXPECT_EQ(at("/list"), (Json{{"0", "a"}, {"2", "c"}}));
  EXPECT_THROW(put("/x", Json{{"bad.key", 1}}), RequestError);
  EXPECT_THROW(Path::parse("/users/a#b"), RequestError);
  EXPECT_EQ(Path::parse("//users//a/").str(), "users/a");
}

TEST_F(TreeStoreTest, LeaderboardQueriesWalkTheIndexInsteadOfScanning) {
  // Enough players that a planner weighing costs would rather scan than walk, were no walk there.
  int n = 0;
  store.bulkInsert(Path::parse("/users"), [&](std::string& key, Json& value) {
    key = "u" + std::to_string(n);
    value = Json{{"totalwin", n % 50}, {"reference", "r" + std::to_string(n % 300)}, {"nickname", "p"}};
    return ++n <= 3000;
  });
  const bool postgres = db->engine() == Engine::Postgres;
  if (postgres) db->exec("ANALYZE nodes");
  for (const TreeQuery& q : {TreeQuery{"totalwin", std::nullopt, 100}, TreeQuery{"reference", Json("uid"), 500},
                             TreeQuery{"totalwin", Json(7), 100}}) {
    std::string plan = store.queryPlan(q);
    if (postgres) {
      EXPECT_NE(plan.find("Index Only Scan"), std::string::npos) << plan;
      EXPECT_NE(plan.find("nodes_by_child_value"), std::string::npos) << plan;
      EXPECT_EQ(plan.find("Sort"), std::string::npos) << "no sort step: " << plan;
    } else {
      EXPECT_NE(plan.find("USING COVERING INDEX nodes_by_child_value"), std::string::npos) << plan;
      EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << "no sort step: " << plan;
    }
  }
}

// Numbers keep their kind (an integer stays one, a double with no fraction stays a double) and
// order numerically across both; texts order byte by byte, not by a locale's rules.
TEST_F(TreeStoreTest, ValuesKeepTheirKindAndOrder) {
  const Json values = Json::array({5, 2.5, 40.0, -3, 9007199254740993LL, "b", "B", "a", "\xc3\xa7", true, false});
  for (std::size_t i = 0; i < values.size(); ++i) put("/users/k" + std::to_string(i) + "/v", values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    Json back = at("/users/k" + std::to_string(i) + "/v");
    EXPECT_EQ(back, values[i]) << i;
    EXPECT_EQ(back.type(), values[i].type()) << back.dump();
  }
  std::vector<Json> order;
  for (auto& [key, record] : store.query(Path::parse("/users"), TreeQuery{"v", std::nullopt, std::nullopt}))
    order.push_back(record["v"]);
  const std::vector<Json> expected = {false, true, -3, 2.5, 5, 40.0, 9007199254740993LL, "B", "a", "b", "\xc3\xa7"};
  EXPECT_EQ(Json(order), Json(expected));
  EXPECT_EQ(store.query(Path::parse("/users"), TreeQuery{"v", Json(40), std::nullopt}).size(), 1u)
      << "40 equals 40.0, as numbers";
  EXPECT_EQ(store.countChildrenWith(Path::parse("/users"), "v", "a"), 1);
}

}  // namespace
}  // namespace zv::backend::core
