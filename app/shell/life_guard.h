// Backend completions arrive frames later, when the hub scene that asked may already be gone (a
// game was launched meanwhile). A component keeps a LifeGuard and wraps each callback with it;
// the wrapped callback does nothing once the component has been destroyed.
#pragma once

#include <memory>
#include <utility>

namespace zv::app {

class LifeGuard {
 public:
  template <class Fn>
  auto wrap(Fn fn) const {
    return [alive = std::weak_ptr<int>(token_), fn = std::move(fn)](auto&&... args) mutable {
      if (alive.expired()) return;
      fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace zv::app
