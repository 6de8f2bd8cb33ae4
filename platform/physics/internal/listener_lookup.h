// The components of an object that hear its contacts. A component hears contacts by also deriving
// from ContactListener2D or ContactListener3D; telling whether it does is a cross-cast, and a
// failed one walks the component's whole class hierarchy. Resting bodies raise "stay" on every
// fixed step for every component of both objects, so each collider keeps the list of its object's
// listeners and builds it again only when the object's components change.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/internal/game_object.h"

namespace zv::physics_detail {

template <class Listener>
class ListenerCache {
 public:
  using Entry = std::pair<Component*, Listener*>;

  // The listeners among `object`'s components, in attach order. Handlers may add or remove
  // components, so callers iterate over a copy.
  const std::vector<Entry>& of(GameObject& object) {
    if (version_ != object.componentsVersion()) {
      version_ = object.componentsVersion();
      listeners_.clear();
      for (const auto& c : object.components())
        if (auto* l = dynamic_cast<Listener*>(c.get())) listeners_.emplace_back(c.get(), l);
    }
    return listeners_;
  }

 private:
  std::uint64_t version_ = 0;  // no object has version 0, so the first call always builds
  std::vector<Entry> listeners_;
};

}  // namespace zv::physics_detail
