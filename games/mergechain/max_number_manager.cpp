/*
 * Tracks the current and best tile values, loading the best from storage once and writing it back
 * only when it is beaten.
 */
#include "games/mergechain/max_number_manager.h"

#include "platform/engine/engine.h"

namespace zv::games::mergechain {

void MaxNumberManager::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
  HighMaxNumber = PrefsStore::instance().getInt(kHighMaxNumberKey, 0);
}

void MaxNumberManager::UpdateMaxNumber(int value) {
  MaxNumber = value;
  MaxNumberUpdated.raise(value);
  // Equalling the best is not a new record: with a best of 5, 5 clears the flag and 6 is stored.
  if (value > HighMaxNumber) {
    HighMaxNumber = value;
    PrefsStore::instance().setInt(kHighMaxNumberKey, value);
    HighMaxNumberUpdated.raise(value);
    HasNewHighMaxNumber = true;
  } else {
    HasNewHighMaxNumber = false;
  }
}

}  // namespace zv::games::mergechain
