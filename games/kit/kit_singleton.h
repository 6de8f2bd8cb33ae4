// The kit's services are persistent singletons: the first instance of a copy becomes its Instance
// and survives scene loads; a later one (the scene entered again) removes its own object at once.
// Each copy is its own Self, so each copy has its own instance.
#pragma once

#include "games/kit/kit_operations.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

template <class Self>
class KitSingleton : public Singleton<Self> {
 public:
  static Self* Instance() { return Singleton<Self>::instance(); }

  void awake() override {
    Singleton<Self>::awake();
    if (this->isDuplicate()) return;
    this->world().dontDestroyOnLoad(&this->gameObject());
    registerKitOperations();
    serviceAwake();
  }

 protected:
  // The live instance's own start-up, after it has become Instance.
  virtual void serviceAwake() {}
};

}  // namespace zv::tovik
