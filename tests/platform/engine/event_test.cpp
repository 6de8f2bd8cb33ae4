/*
 * Checks that an event stays consistent when its handlers change it in the middle of a raise.
 * subscribe returns an id for unsubscribe, while scoped returns a Subscription that unsubscribes
 * when destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/internal/event.h"

namespace zv {
namespace {

TEST(Event, UnsubscribeDuringRaiseSkipsLaterHandlersOfThatRaise) {
  Event<int> e;
  std::vector<std::string> seen;
  // Declared before the first handler, which captures it by reference, and filled in by the later
  // subscribe. The second raise unsubscribes the same id again, which must do no harm.
  std::uint64_t second = 0;
  e.subscribe([&](int) {
    seen.push_back("first");
    e.unsubscribe(second);
  });
  second = e.subscribe([&](int) { seen.push_back("second"); });
  e.subscribe([&](int) { seen.push_back("third"); });
  e.raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
  seen.clear();
  e.raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, HandlerRemovingItselfAndAddingAnotherDuringRaise) {
  Event<> e;
  int selfCalls = 0, added = 0;
  std::uint64_t self = 0;
  self = e.subscribe([&] {
    ++selfCalls;
    e.unsubscribe(self);
    // Runs after the handler has unsubscribed itself but still uses its captures, so the event
    // must keep a running handler alive until it returns.
    e.subscribe([&] { ++added; });
  });
  e.raise();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(added, 0) << "a handler added during a raise waits for the next one";
  e.raise();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(e.handlerCount(), 1u);
}

TEST(Event, ScopedSubscriptionLeavesOnDestructionAndOutlivesTheEvent) {
  Subscription outlives;
  {
    Event<int> e;
    int sum = 0;
    {
      Subscription s = e.scoped([&](int v) { sum += v; });
      e.raise(2);
    }
    e.raise(5);
    EXPECT_EQ(sum, 2);
    outlives = e.scoped([](int) {});
  }
  outlives.reset();  // the event is gone: nothing to do, nothing to crash
  EXPECT_FALSE(outlives.active());
}

TEST(Event, RaiseSurvivesTheOwnerBeingDestroyedByAHandler) {
  // On the heap so that a handler can delete it. raise must then finish from handlers it keeps
  // alive itself, without touching the event's members.
  auto* e = new Event<>();
  bool after = false;
  e->subscribe([&] { delete e; });
  e->subscribe([&] { after = true; });
  e->raise();
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace zv
