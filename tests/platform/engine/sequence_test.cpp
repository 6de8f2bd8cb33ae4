/*
 * Runs coroutine sequences on a World stepped by hand, in frames of 0.1 s unless told otherwise.
 * startSequence runs a body at once to its first wait, and later calls to world.step resume it
 * when that wait is over. The tests count resumes or log strings to pin the frame in which
 * something happens, and cover pausing, nesting, stopping and exceptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/internal/world.h"

namespace zv {
namespace {

struct Host : Component {};

class Sequences : public ::testing::Test {
 protected:
  Host* host() {
    if (!host_) host_ = world.createObject("host")->addComponent<Host>();
    return host_;
  }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  World world;
  Host* host_ = nullptr;
};

Sequence scaledAndRealWaits(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await WaitRealSeconds{0.25f};
  log.push_back("real done");
  co_await WaitSeconds{0.25f};
  log.push_back("scaled done");
}

TEST_F(Sequences, RealTimeWaitsRunWhilePausedScaledOnesDoNot) {
  std::vector<std::string> log;
  world.time().timeScale = 0;
  host()->startSequence(scaledAndRealWaits(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
  // Real time here is the unscaled dt given to step, not the wall clock: three frames make 0.3 s,
  // past the 0.25 s wait.
  frames(3);
  EXPECT_EQ(log.back(), "real done");
  frames(20);
  EXPECT_EQ(log.back(), "real done") << "scaled wait is frozen at time scale 0";
  world.time().timeScale = 1;
  frames(3);
  EXPECT_EQ(log.back(), "scaled done");
}

// n is a reference held across frames, so the variable must outlive the last step that resumes the
// sequence.
Sequence countFrames(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame{};
  }
}

TEST_F(Sequences, StoppedWhenTheOwnerIsDisabledOrDestroyed) {
  int n = 0;
  host()->startSequence(countFrames(n));
  frames(2);
  // One count at the start plus one for each of the two frames.
  EXPECT_EQ(n, 3);
  host()->setEnabled(false);
  host()->setEnabled(true);
  frames(2);
  EXPECT_EQ(n, 3) << "a disabled owner stops its sequences for good";

  int m = 0;
  host()->startSequence(countFrames(m));
  world.destroy(&host()->gameObject());
  frames(3);
  EXPECT_EQ(m, 2) << "one more resume in the destroying frame, none after";
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(Sequences, InactiveComponentCannotStartOne) {
  int n = 0;
  host()->gameObject().setActive(false);
  // A refused sequence is not even run to its first wait, so n stays 0.
  EXPECT_FALSE(host()->startSequence(countFrames(n)));
  EXPECT_EQ(n, 0);
}

Sequence child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await WaitFrames{2};
  log.push_back("child end");
}

Sequence parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await child(log);
  log.push_back("parent after child");
  co_await WaitEndOfFrame{};
  log.push_back("end of frame");
}

TEST_F(Sequences, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<std::string> log;
  host()->startSequence(parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  frames(1);
  EXPECT_EQ(log.size(), 2u);
  // The second frame ends the child's WaitFrames{2}; the parent goes on and passes its
  // end-of-frame wait within that same frame.
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                           "end of frame"}));
}

TEST_F(Sequences, WaitUntilAndStopByHandleFromInsideTheSequence) {
  bool flag = false;
  int after = 0;
  SequenceHandle self;
  // The closure needs a name: the coroutine reaches its captures through this object, so it must
  // live as long as the sequence can be resumed.
  auto body = [&]() -> Sequence {
    co_await WaitUntil{[&] { return flag; }};
    ++after;
    host()->stopSequence(self);  // stopping itself mid-step must be safe
    co_await NextFrame{};
    ++after;
  };
  // self is assigned only after the body has run to its first wait, so the body may use it only
  // after that wait.
  self = host()->startSequence(body());
  frames(3);
  EXPECT_EQ(after, 0);
  flag = true;
  frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(world.sequences().isRunning(self));
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequence) {
  int n = 0;
  auto bad = []() -> Sequence {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host()->startSequence(bad());
  host()->startSequence(countFrames(n));
  frames(3);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(world.sequences().runningCount(), 1u);
}

}  // namespace
}  // namespace zv
