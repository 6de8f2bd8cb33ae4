// The lock badge of a premium game card: shown while the game is closed for the day (its access
// time has passed and the player is not premium), gone once the day's entry is open.
#pragma once

#include "platform/engine/engine.h"

namespace zv::app {

class PremiumLock : public Component {
 public:
  int index = 0;
  GameObject* badge = nullptr;
  void update() override;
};

// Whether the premium game of that index is open now.
bool premiumGameOpen(int index);

}  // namespace zv::app
