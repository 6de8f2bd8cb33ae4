/*
 * Starts games from the hub, shows information toasts and opens the addresses held in the
 * settings. A launch looks up its key, lets databasee bring the scores to the current contest day,
 * and then launchNow() sets the preferences and loads the scene. Toasts are shown by databasee
 * too, and without one they are dropped.
 */
#include "app/shell/ayarlar.h"

#include <stdexcept>

#include "app/settings/bilingual.h"
#include "app/settings/hub_settings.h"
#include "app/settings/support_mail.h"
#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

void returnToHubFromGame(World& world) {
  // Set before the hub loads, because databasee::profileLoaded() reads it to choose between
  // uploading the device's scores and restoring the record's.
  PrefsStore::instance().setInt("from_games", 1);
  world.loadScene("menu");
}

void ayarlar::awake() { Time::setTargetFrameRate(100); }

// --- launcher ---

void ayarlar::goto_menu() { returnToHubFromGame(world()); }
// Unlike goto_menu() this leaves from_games alone, so it does not mark a return from a game.
void ayarlar::menuu() { world().loadScene("menu"); }

void ayarlar::launch(std::string_view gameKey) {
  const auto game = catalog::gameByKey(gameKey);
  // A key the catalogue does not know does nothing, not even a toast.
  if (!game) return;
  // A launch after a contest close first takes the record's scores, so the closed contest's
  // scores never go into the new one.
  if (db) {
    // The game is captured by value: the callback may run after a network answer, when the local
    // variable is gone.
    db->ensureScoresOfToday([this, g = *game] { launchNow(g); });
    return;
  }
  launchNow(*game);
}

void ayarlar::launchNow(const catalog::GameInfo& game) {
  try {
    if (game.entryAdvert)
      if (db && db->links.gameEntryAdvert) db->links.gameEntryAdvert();
    if (db) db->online_yap_game(game.presenceIndex);
    if (game.loadingOverlay) showPanel(uploading);
    auto& prefs = PrefsStore::instance();
    // An empty name means that the game has no flag to reset.
    if (!game.resetFlag.empty()) prefs.setInt(game.resetFlag, 0);
    prefs.setInt("which_game", game.whichGame);
    // Tested before the scores are noted as unsent and the load begins. The throw leads to the
    // handler below, which takes the overlay away again.
    if (!world().hasScene(game.scene)) throw std::runtime_error("scene \"" + std::string(game.scene) + "\" is not in the build");
    if (db) db->rememberUnsentScores();
    world().loadSceneAsync(game.scene);
  } catch (const std::exception& e) {
    log::error(std::string("launch failed: ") + e.what());
    hidePanel(uploading);
    toast(somethingWentWrongText());
  }
}

// --- toasts ---

void ayarlar::toast(const std::string& message) {
  if (db) db->bildirim(message);
}

void ayarlar::online_user() {
  // Read from the label, so the toast repeats the number on screen: "12" gives "12 players online
  // now". Without a label it says 0.
  const std::string count = db && db->online_count_text ? db->online_count_text->text() : "0";
  toast(count + say(" oyuncu şuan aktif", " players online now"));
}

void ayarlar::odul_nedir(int index) {
  // An index the list does not know names nothing.
  if (index >= 0 && index < static_cast<int>(oduller_list.size())) toast(std::string(oduller_list[static_cast<std::size_t>(index)]));
}

void ayarlar::odul_100coin() {
  toast(say("Yarışmayı kazanırsanız alacağınız ödül.", "The prize you will get if you win the contest."));
}
void ayarlar::odul_steam() {
  toast(say("Steam Key'den 1 TL - 100 TL arasında oyun çıkmaktadır", "Get free games from steam key"));
}
void ayarlar::premium_info() { toast(say("Premium hesaplar 2 katı ödül alır", "Premium accounts receive 2x the reward")); }
void ayarlar::score_info() { toast(say("Oyundaki mevcut puanı", "The current score in the game")); }

// --- settings panel ---

namespace {
void openAddress(const std::string& url) {
  // An address can be empty, since a key missing from both settings files stays so; the tap is
  // then logged and nothing opens.
  if (url.empty()) {
    log::warn("settings: this link has no address");
    return;
  }
  sys::SystemServices::instance().urls.open(url);
}
}  // namespace

void ayarlar::discord() { openAddress(HubSettings::current().communityChat); }
void ayarlar::instagram() { openAddress(HubSettings::current().photoSharePage); }
void ayarlar::facebook() { openAddress(HubSettings::current().socialPage); }
void ayarlar::store() { openAddress(HubSettings::current().storePage); }
void ayarlar::PrivacyPolicy() { openAddress(HubSettings::current().privacyPolicy); }
void ayarlar::open_profile_link_1() { openAddress(HubSettings::current().teamPages[0]); }
void ayarlar::open_profile_link_2() { openAddress(HubSettings::current().teamPages[1]); }
void ayarlar::open_profile_link_3() { openAddress(HubSettings::current().teamPages[2]); }
void ayarlar::open_profile_link_4() { openAddress(HubSettings::current().teamPages[3]); }

void ayarlar::iletisim_mail() {
  // Without the field the address is empty, and the mail's subject then carries just the general
  // title.
  const std::string email = email_field ? email_field->text() : std::string();
  openAddress(supportMailUrl(HubSettings::current().supportMail, email, deviceIsTurkish()));
}

void ayarlar::market_ac() {
  // The list is set back to position 1 at each opening, wherever the player left it.
  showPanel(market_panel);
  if (market_panel)
    if (auto* scroll = market_panel->getComponentInChildren<ui::ScrollRect>(true)) scroll->setVerticalNormalizedPosition(1);
}

}  // namespace zv::app
