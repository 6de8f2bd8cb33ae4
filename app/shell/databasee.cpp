/*
 * Links the hub to the player's record: it follows the online count, coins and referrals, loads
 * the profile, and writes scores, presence and coins back. After sign-in the path is
 * InitializeFirebase(), version(), my_data() and profileLoaded(), with the later steps started
 * from the answer to the one before. Scores live in the preferences with a mark of their contest
 * day, and that mark decides whether the device's or the record's scores count. Callbacks that
 * touch the component go through guard_, since an answer can arrive after the hub has gone.
 */
#include "app/shell/databasee.h"

#include <charconv>

#include "app/ads/reklam.h"
#include "app/contest/referrals.h"
#include "app/contest/score_sync.h"
#include "app/rewards/coin_wallet.h"
#include "app/rewards/gunlukodul.h"
#include "app/rewards/takipet.h"
#include "app/rewards/yildizla.h"
#include "app/settings/bilingual.h"
#include "app/settings/contest_clock.h"
#include "app/settings/hub_settings.h"
#include "app/shell/bildirim.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/elapsed_time.h"
#include "app/shell/hub_backend.h"
#include "app/shell/hub_objects.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::app {

namespace {

void setText(ui::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The whole text has to be a number: "12" gives 12, while "", " 12", "12a" and a value too large
// for 64 bits give nothing.
std::optional<std::int64_t> parseInteger(const std::string& text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::int64_t today() { return contestDayOf(sys::SystemServices::instance().clock.nowMillis()); }

}  // namespace

// Needs a user_id, since without one the path names no player; this is why the write methods below
// return early when it is empty.
backend::DatabaseReference databasee::record() const {
  return hubDatabase().reference("/users/").child(user_id);
}

void databasee::start() {
  log::info("database address: " + HubSettings::current().databaseUrl);
  if (!backendReady()) {
    log::error("databasee: no backend connection is installed");
    return;
  }
  // The online count needs no account, so it is followed before anybody signs in.
  listenOnlineUsers();
}

void databasee::onDestroy() {
  onlineUsers_.remove();
  coinListener_.remove();
  referralsListener_.remove();
}

// --- the toast ---

void databasee::bildirim(const std::string& message) { toast.show(*this, message); }
void databasee::debug_kapat() { toast.hide(); }

// --- start-up ---

void databasee::listenOnlineUsers() {
  onlineUsers_ = hubDatabase().reference("/OnlineUsers").listen(
      guard_.wrap([this](const backend::Snapshot& s) { OnlineUsersChanged(s); }),
      [](const std::string& message) { log::error(message); });
}

void databasee::OnlineUsersChanged(const backend::Snapshot& snapshot) {
  replayAttention(online_count_obje);
  setText(online_count_text, snapshot.exists() ? snapshot.valueText() : "0");
}

void databasee::intcagir_database() { InitializeFirebase(); }

void databasee::InitializeFirebase() {
  // Everything below writes to or listens for one player, so user_id has to be set before this
  // call.
  if (!backendReady() || user_id.empty()) return;
  const auto rec = record();
  rec.child("isOnline").set(1);
  // Registered with the server, which removes the key itself when the connection drops. A player
  // whose app dies or loses the network therefore does not stay online, as presenceText() tests
  // just whether the key exists.
  rec.child("isOnline").onDisconnect().remove();
  // 0 stands for the hub; presenceText() shows it as plain "online".
  rec.child("where").set(0);
  // Turkish is stored as 1 and any other language as a missing key, so a changed device language
  // clears the old mark.
  if (deviceIsTurkish()) rec.child("dil").set(1);
  else rec.child("dil").remove();

  listenOnlineUsers();
  coinListener_ = rec.child("coin").listen(guard_.wrap([this](const backend::Snapshot& s) { coin_reflesh(s); }),
                                           [](const std::string& message) { log::error(message); });
  // Finds the records whose "reference" holds this player's id, that is, the players who named
  // this one as their referrer.
  referralsListener_ = hubDatabase().reference("users").orderByChild("reference").equalTo(user_id).listen(
      guard_.wrap([this](const backend::Snapshot& s) { my_reference(s); }),
      [](const std::string& message) { log::error(message); });
  version();
}

void databasee::version() {
  tracked(hubDatabase().reference("/version/").get()).then(guard_.wrap([this](const backend::Completion<backend::Snapshot>& c) {
    // A failed read, a missing value and a value that is not a whole number all fall through to
    // the failure steps at the end.
    if (c.isCompleted() && c.value().exists()) {
      if (auto required = parseInteger(c.value().valueText())) {
        // The stored number is the lowest version let in: with 7 stored, version 7 goes on and
        // version 6 gets the update panel, without its profile being loaded.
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
    showLoading(false);
    centreAdvert(false);
    showAccountPanel();
    bildirim(operationFailedText());
  }));
}

void databasee::my_data() {
  // The advert stays up while the record is read, so each way out of the answer below has to take
  // it down again.
  centreAdvert(true);
  setActive(ayarlar_icon, true);
  setActive(nick_add, false);
  tracked(record().get()).then(guard_.wrap([this](const backend::Completion<backend::Snapshot>& c) {
    if (!c.isCompleted()) {
      showLoading(false);
      centreAdvert(false);
      showAccountPanel();
      bildirim(operationFailedText());
      return;
    }
    // Assigned before the existence test, so the member holds the latest answer even when that
    // answer is an empty record.
    my_profile_snap = c.value();
    centreAdvert(false);
    if (!my_profile_snap.exists()) {
      // An account without a record: start again from registration, with the same address free.
      if (auto& store = sys::SystemServices::instance().credentials) store->clear();
      if (auto* account = onFirebase<oturum_ac>(world())) {
        account->showAccountPanel();
        account->showRegistrationMode();
        account->auth_deleted();
      }
      return;
    }
    profileLoaded(my_profile_snap);
  }));
}

// Fills the hub from the one snapshot already read, so no step waits for the network. Fields the
// record lacks get a fixed value or are left alone. The scores come last, because that step
// depends on how the player arrived and may start an upload.
void databasee::profileLoaded(const backend::Snapshot& rec) {
  auto& prefs = PrefsStore::instance();
  auto* account = onFirebase<oturum_ac>(world());

  // 1. The account panel goes; the profile becomes the player's own.
  showLoading(false);
  if (account) {
    setActive(account->profile_close_obje, true);
    hidePanel(account->Profile_panel);
    setActive(account->login_kart, false);
  }
  if (nickname) nickname->gameObject().setActive(true);
  if (instagram_input) instagram_input->gameObject().setActive(true);
  setText(bio_profil, "online");

  // 2. Push messaging.
  if (auto* messaging = onFirebase<app::bildirim>(world())) messaging->InitializeFirebase();

  // 3. Nickname.
  if (rec.hasChild("nickname")) {
    const std::string nick = rec.child("nickname").valueText();
    // Set without notifying, so that filling the field is not handled as an edit by the player.
    if (nickname) nickname->setTextWithoutNotify(nick);
    gecici_nick = nick;
    setText(nickname_profil, nick);
    setText(own_row_nickname, nick);
  } else {
    setText(nickname_profil, "ZUVuser");
  }
  // Compares the label and not the record, so the button also appears for a player whose stored
  // nickname is this very text.
  if (nickname_profil && nickname_profil->text() == "ZUVuser") setActive(nick_add, true);

  // 4. Premium badge.
  setActive(premium_ikon, rec.hasChild("haftalik"));

  // 5. Coins.
  if (rec.hasChild("coin")) {
    coinn = rec.child("coin").valueText();
    if (auto* wallet = onAyarlar<coin_wallet>(world()))
      wallet->coin_updated(static_cast<std::int32_t>(rec.child("coin").valueInt(0)));
  }

  // 6. Photo-sharing name.
  if (rec.hasChild("instagram")) {
    gecici_instagram = rec.child("instagram").valueText();
    if (instagram_input) instagram_input->setTextWithoutNotify(gecici_instagram);
  } else if (instagram_input) {
    instagram_input->setTextWithoutNotify("");
  }

  // 7. The record mirrors the device's premium flag.
  if (prefs.getInt("haftalik") == 1) record().child("haftalik").set(1);
  else record().child("haftalik").remove();

  // 8. An existing account signing in on this device is not offered the one-time rewards.
  if (prefs.getInt("reinstall") == 1) {
    if (auto* rate = onAyarlar<yildizla>(world())) setActive(rate->yildizla_bt, false);
    if (auto* follow = onAyarlar<takipet>(world())) setActive(follow->takipet_zuv_bt, false);
  }

  // 9. The referral-code entry only while the record names no referrer.
  setActive(reference, !rec.hasChild("reference"));

  // 10. Counts.
  setText(ref_count, rec.hasChild("refcount") ? rec.child("refcount").valueText() : "0");
  setText(totaltime, rec.hasChild("Totaltime") ? timestamp_to_time(rec.child("Totaltime").valueText()) : "0d");
  setText(totalwin, rec.hasChild("totalwin") ? rec.child("totalwin").valueText() : "0");

  // 11. Which way the player arrived.
  if (prefs.getInt("first_login") != 1 && prefs.getInt("from_games") != 0) {
    // Cleared at once, so one return from a game counts once and the next hub load restores from
    // the record again.
    prefs.setInt("from_games", 0);
    // A game can run past the close of the contest. Its scores then belong to another day and are
    // replaced by the record's before the upload, so they do not enter the new contest.
    if (scoresBelongToOtherDay(prefs, today())) restoreScoresFromRecord(rec, prefs);
    markScoresDay(prefs, today());
    puanlari_guncelle();
  } else {
    // On any other arrival the record wins: its scores overwrite the device's, and nothing is
    // uploaded.
    prefs.setInt("first_login", 0);
    if (auto* daily = onAyarlar<gunlukodul>(world())) daily->check0();
    restoreScores(rec);
  }
}

void databasee::restoreScores(const backend::Snapshot& rec) {
  auto& prefs = PrefsStore::instance();
  // Restore first, then mark the day, then redraw: the labels are read back from the preferences
  // that the restore has just written.
  restoreScoresFromRecord(rec, prefs);
  markScoresDay(prefs, today());
  fillScoreTexts();
}

// Runs the callback at once when the scores are of today or no record can be reached, and
// otherwise after the read, so callers must not count on either. A failed read still runs it, but
// it is dropped if the component has gone by then.
void databasee::ensureScoresOfToday(std::function<void()> then) {
  auto& prefs = PrefsStore::instance();
  // Read once and also used for the mark after the answer. If the contest closes while the read is
  // under way, the scores are marked with the earlier day and the next call replaces them again.
  const std::int64_t day = today();
  if (!scoresBelongToOtherDay(prefs, day) || user_id.empty() || !backendReady()) {
    markScoresDay(prefs, day);
    then();
    return;
  }
  tracked(record().get()).then(guard_.wrap([this, day, then](const backend::Completion<backend::Snapshot>& c) {
    auto& p = PrefsStore::instance();
    // Without the record the closed contest's scores still must not go on: the new one starts at 0.
    restoreScoresFromRecord(c.isCompleted() ? c.value() : backend::Snapshot(), p);
    markScoresDay(p, day);
    fillScoreTexts();
    then();
  }));
}

// --- scores ---

void databasee::fillScoreTexts() {
  auto& prefs = PrefsStore::instance();
  // Pairs each label with its preference key. The keys are stored names and need not resemble the
  // fields ("720", "ShootyClocks"), so changing one here would make its label show 0.
  const std::pair<ui::Text*, const char*> texts[] = {
      {stacktheblocks_score, "stacktheblocks"}, {spinbreakout_score, "spinbreakout"}, {hexa_score, "hexa"},
      {match3030_score, "match3030"},           {roundball_score, "roundball"},       {merge_score, "mergechain"},
      {score720, "720"},                        {shooty_score, "ShootyClocks"}};
  for (auto& [text, key] : texts) setText(text, std::to_string(prefs.getInt(key, 0)));
}

void databasee::puanlari_guncelle() {
  const auto map = scoreUploadMap(PrefsStore::instance());
  // Comes before the sign-in test, so the labels show the device's scores even when nothing can be
  // uploaded.
  fillScoreTexts();
  if (!backendReady() || user_id.empty()) return;
  // Just the panel change is guarded. The outer callback captures no component pointer and can
  // therefore run and log after the hub has gone.
  auto alive = guard_.wrap([this] { showLoading(false); });
  tracked(record().update(map)).then([alive](const backend::Completion<void>& c) mutable {
    // The outcome is logged even when the hub has gone meanwhile: it is the only trace of it.
    if (c.isCompleted()) log::info("guncellendi");
    else log::error("Operation failed. Try again");
    alive();
  });
}

// --- presence ---

void databasee::online_yap_game(int presenceIndex) {
  if (!backendReady() || user_id.empty()) return;
  // The number is an index into game_names, which presenceText() uses to name the game to others.
  record().child("where").set(presenceIndex);
}

std::string databasee::gecen_zaman(const std::string& stampMillis, int style) {
  const auto now = sys::SystemServices::instance().clock.nowMillis();
  // Style 1 asks for the short form and any other number for the long one. A stamp that yields no
  // text gives the last text that could be made.
  if (auto text = elapsedText(stampMillis, now, style == 1 ? ElapsedStyle::Short : ElapsedStyle::Long,
                              deviceIsTurkish()))
    elapsedPrevious_ = *text;
  return elapsedPrevious_;
}

std::string databasee::timestamp_to_time(const std::string& millis) { return totalTimeText(millis, deviceIsTurkish()); }

std::string databasee::presenceText(const backend::Snapshot& rec) {
  const bool tr = deviceIsTurkish();
  // Being online comes before the last-seen time, so a record holding both keys is shown as
  // online.
  if (rec.hasChild("isOnline")) {
    const std::int64_t where = rec.hasChild("where") ? rec.child("where").valueInt(0) : 0;
    // Index 0 is the hub, and an index past the list names no game here. With 9 names, 8 is the
    // last that gives "Now playing" and 9 falls back to "online".
    if (where <= 0 || where >= static_cast<std::int64_t>(game_names.size())) return "online";
    const std::string& game = game_names[static_cast<std::size_t>(where)];
    return tr ? "Şuan " + game + " oynuyor" : "Now playing " + game;
  }
  if (rec.hasChild("songorulme")) {
    const std::string elapsed = gecen_zaman(rec.child("songorulme").valueText(), 0);
    return tr ? elapsed + " aktifti" : "Was online " + elapsed;
  }
  return "offline";
}

void databasee::my_reference(const backend::Snapshot& snapshot) {
  // The referral component takes the result when there is one; otherwise only myref_yok is
  // switched, shown when the query found nobody.
  if (auto* referrals = gameObject().getComponent<ReferralDesk>()) referrals->my_reference(snapshot);
  else setActive(myref_yok, !snapshot.exists() || snapshot.childrenCount() == 0);
}

// --- coins and premium entry ---

void databasee::coin_reflesh(const backend::Snapshot& snapshot) {
  // A missing coin value leaves the counter as it is and does not show 0.
  if (!snapshot.exists()) return;
  replayAttention(coin_counter_obje);
  if (coin_counter_obje)
    if (auto* wallet = onAyarlar<coin_wallet>(world()))
      wallet->coin_updated(static_cast<std::int32_t>(snapshot.valueInt(0)));
}

// Writes the balance but does not touch the counter itself: the listener set in
// InitializeFirebase() brings the new value back through coin_reflesh(). The loading panel and the
// advert stay until the write is answered, whether it succeeded or failed.
void databasee::coin_updated_firebase(int value) {
  if (!backendReady() || user_id.empty()) return;
  showLoading(true);
  centreAdvert(true);
  tracked(record().child("coin").set(value)).then(guard_.wrap([this](const backend::Completion<void>&) {
    showLoading(false);
    centreAdvert(false);
  }));
}

void databasee::token_fcm(const std::string& token) {
  // A token that comes before sign-in is dropped here; bildirim::InitializeFirebase(), called by
  // the profile load, hands over the current one again.
  if (!backendReady() || user_id.empty()) return;
  record().child("token").set(token);
}

// --- helpers ---

void databasee::showLoading(bool shown) { setShown(loading_panel, shown); }

void databasee::centreAdvert(bool shown) {
  // Without an advert component nothing happens, so callers need not test for one.
  if (auto* ads = onAyarlar<reklam>(world())) {
    if (shown) ads->banner_ac();
    else ads->banner_kapat();
  }
}

void databasee::showAccountPanel() {
  if (auto* account = onFirebase<oturum_ac>(world())) account->showAccountPanel();
}

}  // namespace zv::app
