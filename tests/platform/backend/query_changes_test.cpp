// A query listener hears its whole result once and then only the children that changed. The
// steps the backend sends must turn any result into any other, and a listener that applies them
// must always hold what the same query read from scratch gives: the ordering rules (missing first,
// then false, true, numbers, texts, ties by key) and limitToLast windows included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "backend/child_changes.h"
#include "platform/backend/internal/query_result.h"
#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

using backend::QueryResult;
using backend::ResultChange;
using backend::core::OrderedChildren;

// Writes a result as an array of [key, value] pairs, the form QueryResult::fromChildren takes. The
// array carries the order of the children, which is part of the result and need not be the order
// of their keys.
Json wireOf(const OrderedChildren& children) {
  Json list = Json::array();
  for (const auto& [key, value] : children) list.push_back(Json::array({key, value}));
  return list;
}

// Brings a result back to the plain list form, so that a comparison with == covers keys, values
// and order at once.
OrderedChildren childrenOf(const QueryResult& r) {
  OrderedChildren out;
  for (const auto& c : r.children()) out.emplace_back(c->key, c->value);
  return out;
}

// Runs the full path of a change: the steps come from comparing the two lists, and they are
// applied to a result built from the first one. If both halves are right, the outcome equals the
// second list.
std::shared_ptr<const QueryResult> applied(const OrderedChildren& before, const OrderedChildren& after) {
  return QueryResult::fromChildren(wireOf(before))->applied(backend::core::childChanges(before, after));
}

// Each case differs from base by one change, which must cost one step. A child that moves, such as
// d going to the front with the value 0, has to be a single Moved step and not a removal followed
// by an addition.
TEST(ChildChangesTest, OneChangeIsOneStepOfItsKind) {
  const OrderedChildren base = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  struct Case {
    const char* what;
    OrderedChildren after;
    ResultChange::Kind kind;
    const char* key;
  };
  const Case cases[] = {
      {"a value changed in place", {{"a", 1}, {"b", 20}, {"c", 3}, {"d", 4}}, ResultChange::Kind::Changed, "b"},
      {"the last moved to the front", {{"d", 0}, {"a", 1}, {"b", 2}, {"c", 3}}, ResultChange::Kind::Moved, "d"},
      {"the first moved to the end", {{"b", 2}, {"c", 3}, {"d", 4}, {"a", 9}}, ResultChange::Kind::Moved, "a"},
      {"one left", {{"a", 1}, {"c", 3}, {"d", 4}}, ResultChange::Kind::Removed, "b"},
      {"one joined in the middle", {{"a", 1}, {"b", 2}, {"x", 2}, {"c", 3}, {"d", 4}}, ResultChange::Kind::Added, "x"},
      {"one joined in front", {{"x", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, ResultChange::Kind::Added, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json steps = backend::core::childChanges(base, c.after);
    EXPECT_EQ(steps.size(), 1u) << steps.dump();
    auto result = applied(base, c.after);
    EXPECT_EQ(childrenOf(*result), c.after);
    // The assert guards the index below: changes()[0] may be read only when the list has an entry.
    ASSERT_EQ(result->changes().size(), 1u);
    EXPECT_EQ(result->changes()[0].kind, c.kind);
    EXPECT_EQ(result->changes()[0].key, c.key);
  }
  // Equal lists give no steps at all.
  EXPECT_TRUE(backend::core::childChanges(base, base).empty());
}

TEST(ChildChangesTest, RandomResultsTurnIntoEachOtherAndShareWhatDidNotChange) {
  // The fixed seed repeats the same 300 rounds on each run, so a failing round named by the trace
  // can be reproduced.
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each of 24 keys joins with an even chance and takes one of three values, so two lists share
    // many keys and some of their values. The shuffle leaves the list in no sorted order: the
    // steps must work for any order, since they say where a child goes and do not rely on sorting.
    const auto randomChildren = [&] {
      OrderedChildren list;
      for (int k = 0; k < 24; ++k)
        if (rng() % 2) list.emplace_back("k" + std::to_string(k), Json{{"v", rng() % 3}});
      std::shuffle(list.begin(), list.end(), rng);
      return list;
    };
    const OrderedChildren before = randomChildren(), after = randomChildren();
    auto start = QueryResult::fromChildren(wireOf(before));
    auto result = start->applied(backend::core::childChanges(before, after));
    ASSERT_EQ(childrenOf(*result), after);
    // A result made from changes names the serial of the result it was made from.
    EXPECT_EQ(result->since(), start->serial());
    EXPECT_EQ(childrenOf(*start), before) << "the earlier result stays as it was";
    // A child whose value did not change is the very same object in both results.
    for (const auto& c : result->children()) {
      // The lookup finds nothing for a child that has just joined, and a child with a new value
      // needs a new object, so both are passed over.
      auto old = start->find(c->key);
      if (old && old->value == c->value) {
        EXPECT_EQ(old.get(), c.get()) << c->key;
      }
    }
  }
}

// The steps fail in four ways: a change to a key the result lacks, an addition after an unknown
// neighbour, an unknown kind of change, and an object where a list of steps belongs. Each must
// throw rather than yield a result that differs from the backend's.
TEST(ChildChangesTest, StepsThatDoNotFitTheResultAreRefused) {
  auto result = QueryResult::fromChildren(wireOf({{"a", 1}}));
  for (const char* steps : {R"([{"change": "changed", "key": "zz", "value": 1}])",
                            R"([{"change": "added", "key": "b", "after": "zz", "value": 1}])",
                            R"([{"change": "sideways", "key": "a"}])", R"({"change": "removed"})"})
    EXPECT_THROW(result->applied(Json::parse(steps)), std::invalid_argument) << steps;
}

class QueryListenerChangesTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    reader = &connect();
    signUp(*reader, "reader@example.com");
  }

  // Reads the query once, independently of any listener, as the truth to compare with. A failed
  // read is reported as a test failure and gives an empty list, so value() is not touched without
  // a result.
  OrderedChildren fromScratch(const backend::Query& q) {
    auto done = await(q.get());
    EXPECT_TRUE(done.isCompleted()) << done.error();
    OrderedChildren out;
    if (done.isCompleted())
      for (const Snapshot& c : done.value().children()) out.emplace_back(c.key(), c.json());
    return out;
  }

  // Gives a listener's snapshot the same form as fromScratch(), order included, so the two can be
  // compared directly.
  static OrderedChildren heard(const Snapshot& s) {
    OrderedChildren out;
    for (const Snapshot& c : s.children()) out.emplace_back(c.key(), c.json());
    return out;
  }

  // Borrowed from connect(), not owned here.
  Client* reader = nullptr;
};

// Every kind the ordering knows, ties included, and a child that lacks the ordering child.
Json randomOrderValue(std::mt19937& rng) {
  // Numbers from 0 to 3 and two texts repeat often among twelve players, which makes ties common,
  // while 1.5 has to sort between the whole numbers 1 and 2.
  switch (rng() % 7) {
    case 0: return nullptr;  // lacking
    case 1: return false;
    case 2: return true;
    case 3: return static_cast<int>(rng() % 4);
    case 4: return 1.5;
    case 5: return rng() % 2 ? "x" : "y";
    default: return Json{{"inner", 1}};
  }
}

TEST_F(QueryListenerChangesTest, RandomWritesLeaveEveryListenerWithTheResultReadFromScratch) {
  auto users = reader->database().reference("/users");
  struct Watched {
    const char* what;
    backend::Query query;
    Snapshot last;
    int calls = 0;
    backend::ListenerRegistration registration;
  };
  std::vector<std::unique_ptr<Watched>> watched;
  const auto watch = [&](const char* what, backend::Query q) {
    // The listener keeps a raw pointer to its entry. Holding each entry through a unique_ptr keeps
    // that address valid when the vector grows and moves its elements.
    auto w = std::make_unique<Watched>(Watched{what, q, {}, 0, {}});
    Watched* self = w.get();
    w->registration = q.listen([self](const Snapshot& s) {
      self->last = s;
      ++self->calls;
    });
    watched.push_back(std::move(w));
  };
  // The four queries cover the plain order, a window, a filter, and a window over a filter. One
  // write can therefore be a move for one listener, a child joining for another and nothing at all
  // for a third.
  watch("ordered", users.orderByChild("k"));
  watch("the last four", users.orderByChild("k").limitToLast(4));
  watch("equal to x", users.orderByChild("k").equalTo("x"));
  watch("equal to x, the last two", users.orderByChild("k").equalTo("x").limitToLast(2));

  std::mt19937 rng(3);
  for (int step = 0; step < 60; ++step) {
    // One to three players written past the rules: joined, left, or a new value to order by.
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) {
      // Twelve possible players keep the writes landing on existing records, so children change
      // and move as well as join.
      const std::string path = "/users/p" + std::to_string(rng() % 12);
      // About one write in five removes the player. The others store the step number in n, so a
      // record differs from those of earlier steps even when k comes out the same.
      if (rng() % 5 == 0) backend->write(path, nullptr);
      else backend->write(path, Json{{"k", randomOrderValue(rng)}, {"n", step}});
    }
    for (auto& w : watched) {
      SCOPED_TRACE(std::string(w->what) + " after step " + std::to_string(step));
      // The writes of this step are done before the read and no others follow until the next step,
      // so the truth stays fixed while the listener catches up.
      const OrderedChildren truth = fromScratch(w->query);
      pumpUntil([&] { return heard(w->last) == truth; });
      ASSERT_EQ(heard(w->last), truth);
    }
  }
  // More than one call shows that the listener heard later changes and did not match by its first
  // result alone.
  for (auto& w : watched) EXPECT_GT(w->calls, 1) << w->what;
}

TEST_F(QueryListenerChangesTest, AChildLeavingALimitToLastWindowBringsTheNextOneIn) {
  backend->write("/users", Json{{"a", {{"score", 10}}},
                                {"b", {{"score", 20}}},
                                {"c", {{"score", 30}}},
                                {"d", {{"score", 40}}},
                                {"e", {{"score", 50}}}});
  // The window first holds the scores 30, 40 and 50. Removing e frees a place, and b with 20 is
  // the next highest.
  Snapshot last;
  auto registration = reader->database().reference("/users").orderByChild("score").limitToLast(3).listen(
      [&](const Snapshot& s) { last = s; });
  const auto keys = [&] {
    std::vector<std::string> out;
    for (const Snapshot& c : last.children()) out.push_back(c.key());
    return out;
  };
  pumpUntil([&] { return keys() == std::vector<std::string>{"c", "d", "e"}; });
  backend->write("/users/e", nullptr);
  pumpUntil([&] { return keys() == std::vector<std::string>{"b", "c", "d"}; });
  EXPECT_EQ(keys(), (std::vector<std::string>{"b", "c", "d"}));
  ASSERT_NE(last.queryResult(), nullptr);
  // since() is 0 for a result that was sent whole and otherwise the serial of the result it was
  // built on.
  EXPECT_NE(last.queryResult()->since(), 0u) << "heard as changes, not as the whole result again";
  // The newcomer arrives first in the window, with its whole record.
  EXPECT_EQ(last.child("b").child("score").valueInt(), 20);
}

TEST_F(QueryListenerChangesTest, AfterAReconnectTheListenerHearsOnlyAResultThatChangedAndThenChangesAgain) {
  backend->write("/users", Json{{"a", {{"score", 1}}}, {"b", {{"score", 2}}}, {"c", {{"score", 3}}}});
  std::vector<OrderedChildren> calls;
  auto registration = reader->database().reference("/users").orderByChild("score").listen(
      [&](const Snapshot& s) { calls.push_back(heard(s)); }, [](const std::string&) {});
  pumpUntil([&] { return calls.size() == 1; });

  // Offline and back with nothing changed: the whole result the new connection brings is the same.
  online = false;
  // The client has to run an update while the flag is off, or it would not notice that it was
  // offline before the flag is set back.
  reader->update();
  online = true;
  reader->update();
  settle();
  settle();
  EXPECT_EQ(calls.size(), 1u);

  // Changed while offline: heard once, whole; a later change arrives as changes to that result.
  online = false;
  reader->update();
  backend->write("/users/b/score", 9);
  online = true;
  reader->update();
  auto users = reader->database().reference("/users").orderByChild("score");
  // Waiting for exactly two calls also catches a listener that is told of the offline change more
  // than once.
  pumpUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls.back(), fromScratch(users));
  // A score of 0 sorts before the others, so the new child must land in front: d, a, c, b.
  backend->write("/users/d", Json{{"score", 0}});
  pumpUntil([&] { return calls.size() == 3; });
  EXPECT_EQ(calls.back(), fromScratch(users));
}

}  // namespace
}  // namespace zv::testing
