// Whether the device can reach the internet. The backend link reports what it sees and the
// automation `network` command sets it; the hub's watchdog and the backend client read it.
#pragma once

#include "platform/engine/internal/event.h"

namespace zv::sys {

class Reachability {
 public:
  bool reachable() const { return reachable_; }
  // Raises `changed` only on an actual change.
  void setReachable(bool reachable) {
    if (reachable == reachable_) return;
    reachable_ = reachable;
    changed.raise(reachable);
  }

  Event<bool> changed;

 private:
  bool reachable_ = true;
};

}  // namespace zv::sys
