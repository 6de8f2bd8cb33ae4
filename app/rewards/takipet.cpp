/*
 * Opens the app's photo-sharing page on a press and pays a fixed reward, using a saved preference
 * to keep the button hidden on later starts.
 */
#include "app/rewards/takipet.h"

#include "app/rewards/coin_wallet.h"
#include "app/settings/hub_settings.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::app {

void takipet::registerOperations() {
  Operations::add("takipet", "zuv_insta", &takipet::zuv_insta);
  Operations::add("takipet", "do_it", &takipet::do_it);
}

void takipet::start() {
  if (takipet_zuv_bt) takipet_zuv_bt->setActive(PrefsStore::instance().getInt("takipet_zuv_bt") == 0);
}

void takipet::zuv_insta() {
  auto& prefs = PrefsStore::instance();
  sys::SystemServices::instance().urls.open(HubSettings::current().photoSharePage);
  // Saved before paying, so the button stays away after a restart whether or not a wallet is set.
  prefs.setInt("takipet_zuv_bt", 1);
  if (takipet_zuv_bt) takipet_zuv_bt->setActive(false);
  // One award per press (not a second one two seconds later).
  do_it();
}

void takipet::do_it() {
  if (wallet) wallet->award(coin_miktar);
}

}  // namespace zv::app
