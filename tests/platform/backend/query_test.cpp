/*
 * Checks what one-time reads and queries return: the order given by orderByChild, the limitToLast
 * window, the equalTo filter and the form of the values in a snapshot. Each test writes its data
 * directly into the backend and reads it back through a signed-in client. The query tests replace
 * the whole /users node, so the results hold just the records they list.
 */
#include <gtest/gtest.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class QueryTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    reader = &connect();
    signUp(*reader, "reader@example.com");
  }

  // Keeps the order of the snapshot, since the order is what most of these tests compare.
  std::vector<std::string> keysOf(const Snapshot& s) {
    std::vector<std::string> keys;
    for (const Snapshot& c : s.children()) keys.push_back(c.key());
    return keys;
  }

  // Runs the query once and returns its keys in result order. A failed read is reported and gives
  // an empty list, so an expected empty result cannot hide an error.
  std::vector<std::string> run(const backend::Query& q) {
    auto done = await(q.get());
    EXPECT_TRUE(done.isCompleted()) << done.error();
    return done.isCompleted() ? keysOf(done.value()) : std::vector<std::string>{};
  }

  backend::DatabaseReference users() { return reader->database().reference("/users"); }
  Client* reader = nullptr;
};

TEST_F(QueryTest, OrderByChildPutsKindsInOrderAndBreaksTiesByKey) {
  // Every kind of value the ordering knows, with ties in numbers and texts and two records
  // lacking the child, written past the rules so that any kind can appear.
  backend->write("/users", Json{
                               {"lack-b", {{"other", 1}}},
                               {"lack-a", {{"other", 1}}},
                               {"text-b", {{"k", "beta"}}},
                               {"text-a2", {{"k", "alpha"}}},
                               {"text-a1", {{"k", "alpha"}}},
                               {"num-big", {{"k", 1000}}},
                               {"num-neg", {{"k", -5}}},
                               {"num-frac", {{"k", 2.5}}},
                               {"num-2y", {{"k", 2}}},
                               {"num-2x", {{"k", 2}}},
                               {"true", {{"k", true}}},
                               {"false", {{"k", false}}},
                               {"object", {{"k", {{"x", 1}}}}},
                           });
  // The two records lacking the child come first, by key. Then come false, true, the numbers -5,
  // 2, 2, 2.5 and 1000, the texts, and last the object. The tie at 2 is settled by key: num-2x
  // before num-2y.
  std::vector<std::string> expected = {"lack-a", "lack-b", "false", "true", "num-neg", "num-2x", "num-2y", "num-frac",
                                       "num-big", "text-a1", "text-a2", "text-b", "object"};
  // The reader's own record was replaced above; it does not matter for the query.
  EXPECT_EQ(run(users().orderByChild("k")), expected);
}

TEST_F(QueryTest, LimitToLastTakesTheHighestAndFillsUpWithChildrenLackingTheChild) {
  backend->write("/users", Json{{"a", {{"score", 10}}},
                                {"b", {{"score", 30}}},
                                {"c", {{"score", 20}}},
                                {"d", {{"nickname", "dd"}}},
                                {"e", {{"nickname", "ee"}}}});
  // The window is cut from the end but still listed in rising order, so c with 20 stands before b
  // with 30.
  EXPECT_EQ(run(users().orderByChild("score").limitToLast(2)), (std::vector<std::string>{"c", "b"}));
  // Three children have a score, so one place is left. The children lacking it sort as d, e, and
  // the one nearest the scores, e, takes it.
  EXPECT_EQ(run(users().orderByChild("score").limitToLast(4)), (std::vector<std::string>{"e", "a", "c", "b"}))
      << "too few scores: the last children lacking the score come first";
  // A limit above the number of children returns them all.
  EXPECT_EQ(run(users().orderByChild("score").limitToLast(100)),
            (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST_F(QueryTest, EqualToNarrowsToOneValueAndCombinesWithLimitToLast) {
  backend->write("/users", Json{{"r1", {{"reference", "boss"}}},
                                {"r3", {{"reference", "boss"}}},
                                {"r2", {{"reference", "boss"}}},
                                {"x", {{"reference", "someone-else"}}},
                                {"y", {{"nickname", "noref"}}},
                                {"n", {{"reference", 5}}}});
  EXPECT_EQ(run(users().orderByChild("reference").equalTo("boss")), (std::vector<std::string>{"r1", "r2", "r3"}));
  // All three matches tie on the value, so the key order decides which two are the last.
  EXPECT_EQ(run(users().orderByChild("reference").equalTo("boss").limitToLast(2)),
            (std::vector<std::string>{"r2", "r3"}));
  EXPECT_EQ(run(users().orderByChild("reference").equalTo("5")), std::vector<std::string>{})
      << "the text \"5\" is not the number 5";
  EXPECT_EQ(run(users().orderByChild("reference").equalTo(5)), std::vector<std::string>{"n"});
}

TEST_F(QueryTest, QueryResultsCarryWholeRecords) {
  backend->write("/users", Json{{"a", {{"totalwin", 3}, {"nickname", "alice"}, {"isOnline", 1}}},
                                {"b", {{"totalwin", 7}, {"nickname", "bob"}}}});
  auto done = await(users().orderByChild("totalwin").limitToLast(100).get());
  ASSERT_TRUE(done.isCompleted());
  const Snapshot& board = done.value();
  // The snapshot of a query carries the key of the node that was queried.
  EXPECT_EQ(board.key(), "users");
  ASSERT_EQ(board.childrenCount(), 2u);
  // Results rise by the ordering child, so the highest totalwin, 7, is at the end. A leaderboard
  // that starts with the best has to read the children backwards.
  EXPECT_EQ(board.children()[1].key(), "b");
  EXPECT_EQ(board.children()[1].child("nickname").valueText(), "bob");
  EXPECT_EQ(board.children()[0].child("totalwin").valueInt(), 3);
  // A child can be reached by a path of several keys as well as one key at a time.
  EXPECT_TRUE(board.child("a/isOnline").exists());
  EXPECT_FALSE(board.children()[1].hasChild("isOnline"));
}

TEST_F(QueryTest, ReadOnceGivesTheNodeAsText) {
  backend->write("/users/u1", Json{{"coin", 250}, {"nickname", "zed"}, {"createdAt", 1798027200123}});
  backend->write("/version", 35);

  auto record = await(users().child("u1").get());
  ASSERT_TRUE(record.isCompleted());
  const Snapshot& s = record.value();
  EXPECT_TRUE(s.exists());
  EXPECT_EQ(s.key(), "u1");
  EXPECT_EQ(s.child("coin").valueText(), "250");
  // This number does not fit in 32 bits, and its text must still show every digit, without
  // rounding or an exponent.
  EXPECT_EQ(s.child("createdAt").valueText(), "1798027200123");
  EXPECT_EQ(s.child("nickname").valueText(), "zed");
  ASSERT_EQ(s.childrenCount(), 3u);
  EXPECT_EQ(s.children()[0].key(), "coin") << "a plain read lists children by key";
  EXPECT_EQ(s.children()[2].key(), "nickname");

  auto missing = await(users().child("nobody").get());
  // A node that does not exist is a successful read of nothing, not an error: the snapshot is
  // there, with empty text and no children.
  ASSERT_TRUE(missing.isCompleted());
  EXPECT_FALSE(missing.value().exists());
  EXPECT_EQ(missing.value().valueText(), "");
  EXPECT_EQ(missing.value().childrenCount(), 0u);

  // The slash at the end of the path does not change which node is read.
  auto version = await(reader->database().reference("/version/").get());
  ASSERT_TRUE(version.isCompleted());
  EXPECT_EQ(version.value().valueInt(), 35);
}

}  // namespace
}  // namespace zv::testing
