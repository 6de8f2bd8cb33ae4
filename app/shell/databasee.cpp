// `databasee`'s shared pieces: the player's record, the loading panel, the centre advert, the
// account panel, and the messaging token.
#include "app/shell/databasee.h"
#include "app/shell/hub_backend.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"

namespace zv::app {

backend::DatabaseReference databasee::record() const {
  return hubDatabase().reference("/users/").child(user_id);
}

void databasee::token_fcm(const std::string& token) {
  if (!backendReady() || user_id.empty()) return;
  record().child("token").set(token);
}

// --- helpers ---

void databasee::showLoading(bool shown) { setShown(loading_panel, shown); }

void databasee::centreAdvert(bool shown) {
  if (links.centreAdvert) links.centreAdvert(shown);
}

void databasee::showAccountPanel() {
  if (account) account->showAccountPanel();
}

}  // namespace zv::app
