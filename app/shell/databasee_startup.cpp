// Start-up: the online count from the moment the hub loads, the presence writes and listeners of
// a sign-in, the version gate against this build's number, and what a sign-out forgets.
#include "app/shell/databasee.h"

#include "app/settings/bilingual.h"
#include "app/settings/hub_settings.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee_helpers.h"
#include "app/shell/hub_backend.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"

namespace zv::app {

using namespace db_detail;

void databasee::start() {
  log::info("database address: " + HubSettings::current().databaseUrl);
  if (!backendReady()) {
    log::error("databasee: no backend connection is installed");
    return;
  }
  // Needs no signed-in player, so the count shows before any sign-in.
  listenOnlineUsers();
}

void databasee::onDestroy() {
  onlineUsers_.remove();
  coinListener_.remove();
  referralsListener_.remove();
}

// --- start-up ---

void databasee::listenOnlineUsers() {
  onlineUsers_ = hubDatabase().reference("/OnlineUsers").listen(
      guard_.wrap([this](const backend::Snapshot& s) { OnlineUsersChanged(s); }),
      [](const std::string& message) { log::error(message); });
}

void databasee::OnlineUsersChanged(const backend::Snapshot& snapshot) {
  replayAttention(online_count_obje);
  // A missing node reads as "0" rather than leaving an old count on screen.
  setText(online_count_text, snapshot.exists() ? snapshot.valueText() : "0");
}

void databasee::intcagir_database() { InitializeFirebase(); }

void databasee::signedOut() {
  // The signed-out player's record is no longer ours: its listeners stop reaching the hub and the
  // wallet forgets its balance.
  coinListener_.remove();
  referralsListener_.remove();
  // With the id empty, the writes that test `user_id` do nothing until the next sign-in.
  user_id.clear();
  coinn.clear();
  my_profile_snap = backend::Snapshot();
  // Comes after the coin listener is removed, since `coin_reflesh` would otherwise put a balance
  // back over this 0.
  if (links.setCoins) links.setCoins(0);
}

// `user_id` must be set before this call, or nothing is written, no listener starts and the
// version gate never runs.
void databasee::InitializeFirebase() {
  if (!backendReady() || user_id.empty()) return;
  const auto rec = record();
  rec.child("isOnline").set(1);
  // Left with the database to carry out when the connection drops, so an app that is killed does
  // not stay online for others.
  rec.child("isOnline").onDisconnect().remove();
  rec.child("where").set(0);
  // Removed rather than left alone, so a record marked on a Turkish device loses the mark on
  // another.
  if (deviceIsTurkish()) rec.child("dil").set(1);
  else rec.child("dil").remove();

  listenOnlineUsers();
  coinListener_ = rec.child("coin").listen(guard_.wrap([this](const backend::Snapshot& s) { coin_reflesh(s); }),
                                           [](const std::string& message) { log::error(message); });
  // Finds the players whose `reference` holds this player's id, and hands the matches to
  // `my_reference`.
  referralsListener_ = hubDatabase().reference("users").orderByChild("reference").equalTo(user_id).listen(
      guard_.wrap([this](const backend::Snapshot& s) { my_reference(s); }),
      [](const std::string& message) { log::error(message); });
  version();
}

// The only way from sign-in to the profile load: `my_data` runs once the required number has been
// read and met.
void databasee::version() {
  tracked(hubDatabase().reference("/version/").get()).then(guard_.wrap([this](const backend::Completion<backend::Snapshot>& c) {
    if (c.isCompleted() && c.value().exists()) {
      // The whole text must be an integer: "35" parses, "35a" does not and falls through to the
      // failure steps below.
      if (auto required = parseInteger(c.value().valueText())) {
        // Equal is enough: build 35 passes a required 35, while a required 36 shows the update
        // panel and loads no profile.
        if (app_version >= *required) {
          my_data();
        } else {
          showPanel(update_panel);
          showLoading(false);
          centreAdvert(false);
        }
        return;
      }
    }
    // Reached by a failed read, a missing node or an unreadable number. The player returns to the
    // account panel instead of going on unchecked.
    showLoading(false);
    centreAdvert(false);
    showAccountPanel();
    bildirim(operationFailedText());
  }));
}

}  // namespace zv::app
