#include "app/rewards/gunlukodul.h"

#include "app/ads/reklam.h"
#include "app/rewards/coin_wallet.h"
#include "app/settings/device_timestamp.h"
#include "app/shell/databasee.h"
#include "app/shell/game_table.h"
#include "app/shell/hub_objects.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

void gunlukodul::registerOperations() {
  Operations::add("gunlukodul", "check0", &gunlukodul::check0);
  Operations::add("gunlukodul", "check", &gunlukodul::check);
  Operations::add("gunlukodul", "odulu_al", &gunlukodul::odulu_al);
  Operations::add("gunlukodul", "gunluk_goster", &gunlukodul::gunluk_goster);
}

void gunlukodul::check0() {
  auto& prefs = PrefsStore::instance();
  if (prefs.getInt("gecicigunlukk14") != 0) {
    check(false);
    return;
  }
  prefs.setInt("gecicigunlukk14", 1);
  prefs.setInt("gunluk_hangi_gun", 1);
  const std::string now = formatTimestamp(deviceTimestamp());
  for (auto key : kAccessKeys) prefs.setString(key, now);
  prefs.setString("gunluk_odul", now);
  check(true);
}

bool gunlukodul::claimDue() const {
  const auto last = parseTimestamp(PrefsStore::instance().getString("gunluk_odul"));
  // An unreadable claim time counts as long ago: the player is not locked out of the ladder.
  return !last || *last + 86400 < deviceTimestamp();
}

namespace {
void showLadder(gunlukodul& g, bool claimable) {
  if (auto* ads = onAyarlar<reklam>(g.world())) ads->banner_ac_alt();
  showPanel(g.gunluk_odul_panel);
  const int day = PrefsStore::instance().getInt("gunluk_hangi_gun");
  for (int k = 0; k < static_cast<int>(g.gunler.size()); ++k)
    if (g.gunler[static_cast<std::size_t>(k)]) g.gunler[static_cast<std::size_t>(k)]->setActive(k < day);
  if (g.odulu_al_bt) g.odulu_al_bt->setInteractable(claimable);
  if (g.yarin_gel) g.yarin_gel->setActive(!claimable);
}
}  // namespace

void gunlukodul::check(bool force) {
  if (!force && !claimDue()) return;
  showLadder(*this, true);
}

void gunlukodul::gunluk_goster() {
  if (claimDue()) check(false);
  else showLadder(*this, false);
}

void gunlukodul::odulu_al() {
  if (auto* ads = onAyarlar<reklam>(world())) ads->banner_kapat_alt();
  hidePanel(gunluk_odul_panel);
  auto& prefs = PrefsStore::instance();
  int day = prefs.getInt("gunluk_hangi_gun");
  if (day < 1 || day > 7) day = 1;
  const std::int32_t amount = gun_oduller[static_cast<std::size_t>(day - 1)];
  changeBalance(world(), amount);
  if (auto* db = onFirebase<databasee>(world())) db->bildirim(coinsAddedText(amount));
  prefs.setInt("gunluk_hangi_gun", day < 7 ? day + 1 : 1);
  prefs.setString("gunluk_odul", formatTimestamp(deviceTimestamp()));
}

}  // namespace zv::app
