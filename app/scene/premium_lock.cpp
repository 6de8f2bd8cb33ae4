/*
 * Decides from the stored preferences whether a premium game is open, and sets the lock badge from
 * that answer on each update.
 */
#include "app/scene/premium_lock.h"

#include "app/settings/device_timestamp.h"
#include "catalog/games.h"
#include "platform/engine/engine.h"

namespace zv::app {

bool premiumGameOpen(int index) {
  if (index < 0 || index >= static_cast<int>(catalog::kPremiumAccessKeys.size())) return false;
  auto& prefs = PrefsStore::instance();
  if (prefs.getInt("haftalik") == 1) return true;
  const auto until = parseTimestamp(prefs.getString(catalog::kPremiumAccessKeys[static_cast<std::size_t>(index)]));
  // A stored time that doesn't parse counts as closed, as does one equal to now.
  return until && *until > deviceTimestamp();
}

void PremiumLock::update() {
  if (badge) badge->setActive(!premiumGameOpen(index));
}

}  // namespace zv::app
