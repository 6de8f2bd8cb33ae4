// A component's subscriptions to the game events, left when it goes. Not copyable, so components
// holding them are never copied from a template with their links.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::stack {

class EventLinks {
 public:
  EventLinks() = default;
  EventLinks(const EventLinks&) = delete;
  EventLinks& operator=(const EventLinks&) = delete;
  void add(Subscription s) { links_.push_back(std::move(s)); }
  void clear() { links_.clear(); }

 private:
  std::vector<Subscription> links_;
};

}  // namespace zv::games::stack
