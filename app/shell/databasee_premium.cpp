// The premium games' entry: open for the day (paid, or premium), else 250 coins.
#include "app/ads/reklam.h"
#include "app/rewards/coin_wallet.h"
#include "app/settings/bilingual.h"
#include "app/settings/device_timestamp.h"
#include "app/settings/sayac.h"
#include "app/shell/ayarlar.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee.h"
#include "app/shell/game_table.h"
#include "app/shell/hub_backend.h"
#include "app/shell/hub_objects.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"

namespace zv::app {

// Tries the ways in by cost: an unexpired access stamp, the `haftalik` flag, then coins. The range
// check comes first because `index` goes straight into two tables.
void databasee::premium_oyuna_gir(int index) {
  if (index < 0 || index >= static_cast<int>(kAccessKeys.size())) return;
  auto& prefs = PrefsStore::instance();
  const auto openUntil = parseTimestamp(prefs.getString(kAccessKeys[static_cast<std::size_t>(index)]));
  // A stamp that does not parse counts as closed, and so does one equal to the present moment,
  // since the comparison is strict.
  if (openUntil && *openUntil > deviceTimestamp()) {
    doit(index);
    return;
  }
  if (prefs.getInt("haftalik") == 1) {
    doit(index);
    return;
  }
  auto* wallet = onAyarlar<coin_wallet>(world());
  const int price = game_login_buy[static_cast<std::size_t>(index)];
  if (!wallet || wallet->get_coin() < price) {
    showLoading(false);
    if (auto* launcher = onAyarlar<ayarlar>(world())) launcher->market_ac();
    showPanel(yetersiz_coin_panel);
    return;
  }
  // Checked only here, so the two ways in without coins work with no backend or signed-in player.
  if (!backendReady() || user_id.empty()) return;
  showLoading(true);
  centreAdvert(true);
  // One number goes to both wallet and record: 400 coins at a price of 250 leave 150 in each.
  const std::int32_t balance = wallet->get_coin() - price;
  wallet->coin_updated(balance);
  // `doit` waits for the completed write, so no stamp is set and no game launched before the
  // record has the new balance.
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

// Charges nothing and checks no balance: the caller must have settled the entry first.
void databasee::doit(int index) {
  const auto game = gameByPremiumIndex(index);
  if (!game) return;
  showLoading(true);
  centreAdvert(true);
  auto& prefs = PrefsStore::instance();
  if (prefs.getInt("haftalik") == 0) {
    auto* countdown = onAyarlar<sayac>(world());
    // With no countdown the stamp is the present moment, which the strict comparison in
    // `premium_oyuna_gir` treats as closed on the next press.
    const int left = countdown ? countdown->get_12_tmp() : 0;
    prefs.setString(kAccessKeys[static_cast<std::size_t>(index)], formatTimestamp(deviceTimestamp() + left));
  }
  if (auto* launcher = onAyarlar<ayarlar>(world())) launcher->launch(game->key);
}

}  // namespace zv::app
