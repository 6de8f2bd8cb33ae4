// The game's singletons are found, not created: the first access searches the scene for the one
// object of that type and keeps it. A scene run without it (a test building only a part) simply
// finds none. The owner forgets the cached pointer when it goes, so a reloaded scene finds its own.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::stack {

template <class T>
class LazySingleton {
 public:
  static T* Instance() {
    if (!instance_ && World::hasCurrent()) instance_ = World::current().findObjectOfType<T>(true);
    return instance_;
  }

 protected:
  // Called from the owner's onDestroy.
  static void forgetInstance(const T* self) {
    if (instance_ == self) instance_ = nullptr;
  }

 private:
  inline static T* instance_ = nullptr;
};

}  // namespace zv::games::stack
