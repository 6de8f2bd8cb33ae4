// The power-up balance (stored under "TOVIK_POWERUPS" on every change) and the power-up the
// player has selected. One instance: a later one destroys itself.
#pragma once

#include <string_view>

#include "games/mergechain/powerup_rules.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

inline constexpr std::string_view kPowerUpsKey = "TOVIK_POWERUPS";

class PowerupManager : public Singleton<PowerupManager> {
 public:
  inline static Event<PowerupType, PowerupType> PowerupChanged;  // new, old
  inline static Event<int> PowerUpsUpdated;                       // the balance

  PowerupType currentType = PowerupType::None;
  int intialPowerUp = 0;  // the balance before anything is stored
  int scrambleCost = 4;
  int swapCellsCost = 2;
  int destroyCellCost = 1;

  void awake() override;

  int PowerUps() const { return _powerUps; }
  int costOf(PowerupType type) const;
  // No bounds: callers check the balance first.
  void AddPowerUps(int n);
  void RemovePowerUps(int n);
  // The new type is None when `toggle` is set and `type` is the current one. Hides the
  // notification board; announces a change.
  void SetType(PowerupType type, bool toggle);

 private:
  void store();
  int _powerUps = 0;
};

}  // namespace zv::games::mergechain
