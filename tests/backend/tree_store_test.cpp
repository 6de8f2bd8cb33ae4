#include "backend/tree_store.h"

#include <gtest/gtest.h>

#include "backend/error_texts.h"
#include "backend/schema.h"
#include "tests/backend/temp_dir.h"

namespace zv::backend::core {
namespace {

class TreeStoreTest : public ::testing::Test {
 protected:
  TreeStoreTest() : db(dir.path() / "tree.sqlite3"), store(db) { createSchema(db); }
  Json at(std::string_view p) { return store.read(Path::parse(p)); }
  void put(std::string_view p, const Json& v) { store.set(Path::parse(p), v); }
  std::int64_t rows() {
    Statement& s = db.cached("SELECT count(*) FROM nodes");
    s.step();
    std::int64_t n = s.int64(0);
    s.reset();
    return n;
  }

  zv::testing::TempDir dir;
  SqliteDb db;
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
  for (const TreeQuery& q : {TreeQuery{"totalwin", std::nullopt, 100}, TreeQuery{"reference", Json("uid"), 500}}) {
    std::string plan = store.queryPlan(q);
    EXPECT_NE(plan.find("USING COVERING INDEX nodes_by_child_value"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << "no sort step: " << plan;
  }
}

}  // namespace
}  // namespace zv::backend::core
