/*
 * Pays a fixed reward when a star is pressed, whatever the rating, and saves a preference that
 * keeps the button hidden on later starts.
 */
#include "app/rewards/yildizla.h"

#include "app/rewards/coin_wallet.h"
#include "app/settings/hub_settings.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::app {

void yildizla::registerOperations() {
  Operations::add("yildizla", "puanla", &yildizla::puanla);
  Operations::add("yildizla", "do_it", &yildizla::do_it);
}

void yildizla::start() {
  if (yildizla_bt) yildizla_bt->setActive(PrefsStore::instance().getInt("yildizla") == 0);
}

void yildizla::puanla(int starIndex) {
  if (starIndex < 0 || starIndex > 4) return;
  // Indexes count from 0, so 3 and 4 are the four- and five-star presses; lower ones skip the
  // store but are paid too.
  if (starIndex >= 3) sys::SystemServices::instance().urls.open(HubSettings::current().storePage);
  hidePanel(rate_panel);
  do_it();
}

void yildizla::do_it() {
  if (yildizla_bt) yildizla_bt->setActive(false);
  PrefsStore::instance().setInt("yildizla", 1);
  if (wallet) wallet->award(500);
}

}  // namespace zv::app
