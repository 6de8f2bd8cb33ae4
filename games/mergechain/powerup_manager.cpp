/*
 * Keeps the power-up balance and the selected type, raising an event when either changes. Balance
 * changes go through store(), which saves before it announces, so listeners find the stored value
 * up to date.
 */
#include "games/mergechain/powerup_manager.h"

#include "games/kit/kit_copy.h"
#include "games/mergechain/ui_manager12.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

void PowerupManager::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  // intialPowerUp counts only while nothing is stored, and must be set before this runs.
  _powerUps = PrefsStore::instance().getInt(kPowerUpsKey, intialPowerUp);
}

int PowerupManager::costOf(PowerupType type) const {
  switch (type) {
    case PowerupType::DestroyCell: return destroyCellCost;
    case PowerupType::SwapCells: return swapCellsCost;
    case PowerupType::Scramble: return scrambleCost;
    case PowerupType::None: break;
  }
  return 0;
}

void PowerupManager::AddPowerUps(int n) {
  _powerUps = tovik::saturatingAdd(_powerUps, n);
  store();
}

void PowerupManager::RemovePowerUps(int n) {
  _powerUps = tovik::saturatingSub(_powerUps, n);
  store();
}

void PowerupManager::store() {
  PrefsStore::instance().setInt(kPowerUpsKey, _powerUps);
  PowerUpsUpdated.raise(_powerUps);
}

void PowerupManager::SetType(PowerupType type, bool toggle) {
  const PowerupType old = currentType;
  currentType = selectedType(currentType, type, toggle);
  if (UIManager12* ui = UIManager12::instance()) ui->HideNotificationBoard();
  // Reselecting SwapCells with toggle raises (None, SwapCells); without toggle nothing is raised,
  // though the notification board is still hidden.
  if (currentType != old) PowerupChanged.raise(currentType, old);
}

}  // namespace zv::games::mergechain
