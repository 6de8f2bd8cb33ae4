// A coin lying in a game scene: it spins in place and bobs up and down until it is collected, when
// GoUp sends it up and out of sight and parks it under the copy's coin service (which survives
// scene loads) with its collider on again, ready to be placed anew.
#pragma once

#include "platform/engine/engine.h"

namespace zv::tovik {

class CoinPickup : public Component {
 public:
  static constexpr float kSpinDegreesPerFrame = 2;
  static constexpr float kBounceHeight = 0.5f;
  static constexpr float kBounceHalfSeconds = 0.5f;
  static constexpr float kGoUpHeight = 10;
  static constexpr float kGoUpSeconds = 0.5f;

  bool stop = false;  // ends the bouncing

  void GoUp();

  void start() override;

 protected:
  CoinPickup() = default;
  CoinPickup(const CoinPickup&) = default;
  // The object of the copy's coin service, or null when it is not alive.
  virtual GameObject* coinServiceObject() const = 0;

 private:
  Sequence spin();
  Sequence bounce();
  Sequence goUp();
  Sequence riseBy(float height, float seconds, bool stopWhenStopped);
};

class CoinControlle15 final : public CoinPickup {
 public:
  CoinControlle15() = default;
  CoinControlle15(const CoinControlle15&) = default;

 protected:
  GameObject* coinServiceObject() const override;
};

class CoinController5 final : public CoinPickup {
 public:
  CoinController5() = default;
  CoinController5(const CoinController5&) = default;

 protected:
  GameObject* coinServiceObject() const override;
};

// Devur Odode's copy.
class CoinController final : public CoinPickup {
 public:
  CoinController() = default;
  CoinController(const CoinController&) = default;

 protected:
  GameObject* coinServiceObject() const override;
};

}  // namespace zv::tovik
