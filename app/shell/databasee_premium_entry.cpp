// The coin record (the balance from the record's listener, new balances written to it) and the
// premium games' entry: open for the day (paid, or premium), else their price in coins.
#include "app/shell/databasee.h"

#include "app/settings/bilingual.h"
#include "app/settings/device_timestamp.h"
#include "app/settings/sayac.h"
#include "app/shell/ayarlar.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "catalog/games.h"
#include "platform/engine/engine.h"

namespace zv::app {

// --- the coin record ---

void databasee::coin_reflesh(const backend::Snapshot& snapshot) {
  if (!snapshot.exists()) return;
  replayAttention(coin_counter_obje);
  if (coin_counter_obje && links.setCoins) links.setCoins(static_cast<std::int32_t>(snapshot.valueInt(0)));
}

void databasee::coin_updated_firebase(int value) {
  if (!backendReady() || user_id.empty()) return;
  showLoading(true);
  centreAdvert(true);
  tracked(record().child("coin").set(value)).then(guard_.wrap([this](const backend::Completion<void>&) {
    showLoading(false);
    centreAdvert(false);
  }));
}

// --- premium entry ---

void databasee::premium_oyuna_gir(int index) {
  const auto game = catalog::gameByPremiumIndex(index);
  if (!game) return;
  auto& prefs = PrefsStore::instance();
  const auto openUntil = parseTimestamp(prefs.getString(catalog::kPremiumAccessKeys[static_cast<std::size_t>(index)]));
  if (openUntil && *openUntil > deviceTimestamp()) {
    doit(index);
    return;
  }
  if (prefs.getInt("haftalik") == 1) {
    doit(index);
    return;
  }
  const int price = game->premiumPrice;
  const std::int32_t coins = links.coins ? links.coins() : 0;
  if (coins < price) {
    showLoading(false);
    if (launcher) launcher->market_ac();
    showPanel(yetersiz_coin_panel);
    return;
  }
  if (!backendReady() || user_id.empty()) return;
  showLoading(true);
  centreAdvert(true);
  const std::int32_t balance = coins - price;
  if (links.setCoins) links.setCoins(balance);
  tracked(record().child("coin").set(balance)).then(guard_.wrap([this, index](const backend::Completion<void>& c) {
    if (c.isCompleted()) {
      doit(index);
      return;
    }
    // Not left behind a spinner that never ends: the player learns the entry did not go through.
    showLoading(false);
    centreAdvert(false);
    bildirim(operationFailedText());
  }));
}

void databasee::doit(int index) {
  const auto game = catalog::gameByPremiumIndex(index);
  if (!game) return;
  showLoading(true);
  centreAdvert(true);
  auto& prefs = PrefsStore::instance();
  if (prefs.getInt("haftalik") == 0) {
    const int left = countdown ? countdown->get_12_tmp() : 0;
    prefs.setString(catalog::kPremiumAccessKeys[static_cast<std::size_t>(index)], formatTimestamp(deviceTimestamp() + left));
  }
  if (launcher) launcher->launch(game->key);
}

}  // namespace zv::app
