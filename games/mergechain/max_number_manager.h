// The highest tile value of the current game and the best ever (kept under "High max number").
// It survives scene loads: a restart keeps the object and the game flow resets its value.
#pragma once

#include <string_view>

#include "platform/engine/engine.h"

namespace zv::games::mergechain {

inline constexpr std::string_view kHighMaxNumberKey = "High max number";

class MaxNumberManager : public Singleton<MaxNumberManager> {
 public:
  inline static Event<int> MaxNumberUpdated;
  inline static Event<int> HighMaxNumberUpdated;

  int MaxNumber = 0;
  int HighMaxNumber = 0;
  bool HasNewHighMaxNumber = false;

  void awake() override;
  // Sets the game's highest value; a value above the best ever becomes the best and is stored.
  void UpdateMaxNumber(int value);
};

}  // namespace zv::games::mergechain
