/*
 * Runs a seven-day reward ladder from stored preferences: the day to pay next, the time of the
 * last claim and a flag that a claim is on offer. check0 sets these up once and offers the first
 * claim; after that, claimDue decides whether the ladder opens for claiming. odulu_al pays, moves
 * the day on and clears the flag, which starts the wait again.
 */
#include "app/rewards/gunlukodul.h"

#include "app/rewards/coin_wallet.h"
#include "app/settings/device_timestamp.h"
#include "app/shell/panel_motion.h"
#include "catalog/games.h"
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
  for (auto key : catalog::kPremiumAccessKeys) prefs.setString(key, now);
  prefs.setString("gunluk_odul", now);
  check(true);
}

bool gunlukodul::claimDue() const {
  // An offer once made stays open until it is taken, whatever the clock says.
  if (PrefsStore::instance().getInt(kClaimOfferedKey) == 1) return true;
  // The wait is a full day in seconds, compared strictly: a claim at 1000 is not due at 87400 but
  // is at 87401.
  const auto last = parseTimestamp(PrefsStore::instance().getString("gunluk_odul"));
  // An unreadable claim time counts as long ago: the player is not locked out of the ladder.
  return !last || *last + 86400 < deviceTimestamp();
}

namespace {
void showLadder(gunlukodul& g, bool claimable) {
  if (g.bottomAdvert) g.bottomAdvert(true);
  showPanel(g.gunluk_odul_panel);
  const int day = PrefsStore::instance().getInt("gunluk_hangi_gun");
  // On day 3 the first three days are lit, the first two ticked, and the third marked as today's
  // if it can be claimed.
  for (std::size_t k = 0; k < g.gunler.size(); ++k) {
    const int dayIndex = static_cast<int>(k);
    if (g.gunler[k]) g.gunler[k]->setActive(dayIndex < day);
    // The day the next claim pays is marked but not ticked: nothing has been paid for it yet.
    if (g.gun_tikleri[k]) g.gun_tikleri[k]->setActive(dayIndex < day - 1);
    if (g.gun_bugun[k]) g.gun_bugun[k]->setActive(dayIndex == day - 1 && claimable);
  }
  if (g.odulu_al_bt) g.odulu_al_bt->setInteractable(claimable);
  if (g.yarin_gel) g.yarin_gel->setActive(!claimable);
}
}  // namespace

void gunlukodul::check(bool force) {
  if (!force && !claimDue()) return;
  PrefsStore::instance().setInt(kClaimOfferedKey, 1);
  showLadder(*this, true);
}

void gunlukodul::gunluk_goster() {
  if (claimDue()) check(false);
  else showLadder(*this, false);
}

void gunlukodul::odulu_al() {
  if (bottomAdvert) bottomAdvert(false);
  hidePanel(gunluk_odul_panel);
  auto& prefs = PrefsStore::instance();
  int day = prefs.getInt("gunluk_hangi_gun");
  // The day less one indexes the rewards, so a stored value outside 1 to 7 starts over at 1.
  if (day < 1 || day > 7) day = 1;
  const std::int32_t amount = gun_oduller[static_cast<std::size_t>(day - 1)];
  if (wallet) wallet->award(amount);
  prefs.setInt("gunluk_hangi_gun", day < 7 ? day + 1 : 1);
  prefs.setString("gunluk_odul", formatTimestamp(deviceTimestamp()));
  // Left at 1, the flag would keep claimDue true and the next day's reward could be taken at once.
  prefs.setInt(kClaimOfferedKey, 0);
}

}  // namespace zv::app
