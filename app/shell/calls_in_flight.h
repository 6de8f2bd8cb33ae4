// Under automation the device clock is virtual: frames run as fast as the driver asks, while the
// embedded backend answers in real time (a password hash takes tens of milliseconds). Left alone,
// a registration would take a different number of virtual seconds on every machine. The hub
// counts the calls whose answer it waits for; while one is out, the end of each automated frame
// waits (briefly, in real time) for the answer to arrive, as if the network were instant. A
// player's session (real clock) never waits.
#pragma once

#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv::app {

class CallsInFlight {
 public:
  static void begin() { ++count_; }
  static void end() {
    if (count_ > 0) --count_;
  }
  static int count() { return count_; }

 private:
  inline static int count_ = 0;
};

// Counts the call until its completion has been delivered.
template <class T>
const backend::Pending<T>& tracked(const backend::Pending<T>& pending) {
  CallsInFlight::begin();
  pending.then([](const backend::Completion<T>&) { CallsInFlight::end(); });
  return pending;
}

// The waiting at the end of each automated frame; installed once by the hub.
class AutomationPacer : public WorldSystem {
 public:
  // Real milliseconds one frame waits at most (a backend that stalls slows the run, not stops it).
  static constexpr int kMaxWaitMs = 2000;
  void lateFrame(World& world) override;
};

void installAutomationPacer(World& world);

}  // namespace zv::app
