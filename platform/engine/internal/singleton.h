// A component of which one instance lives at a time: the first one wins, and a later one
// (a scene reload creating it again) destroys its own object at once.
//   class ScoreKeeper : public Singleton<ScoreKeeper> { ... };
// Derived classes that override awake() call Singleton::awake() first and return when
// isDuplicate() is true.
#pragma once

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"

namespace zv {

template <class T>
class Singleton : public Component {
 public:
  static T* instance() { return instance_; }
  static bool hasInstance() { return instance_ != nullptr; }

  void awake() override {
    if (instance_ && instance_ != this) {
      duplicate_ = true;
      world().destroyImmediate(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  void onDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  bool isDuplicate() const { return duplicate_; }

 private:
  inline static T* instance_ = nullptr;
  bool duplicate_ = false;
};

}  // namespace zv
