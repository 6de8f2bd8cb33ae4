// The profile load and where it ends: the fresh-start path (daily reward, the record's scores
// onto the device) or the return-from-game path (the device's scores up to the record).
#include "app/shell/databasee.h"

#include "app/settings/bilingual.h"
#include "app/shell/bildirim.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee_helpers.h"
#include "app/shell/hub_backend.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"
#include "app/shell/record_values.h"
#include "app/shell/score_sync.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

using namespace db_detail;

void databasee::my_data() {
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
    my_profile_snap = c.value();
    centreAdvert(false);
    if (!my_profile_snap.exists()) {
      // An account without a record: start again from registration, with the same address free.
      if (auto& store = sys::SystemServices::instance().credentials) store->clear();
      if (account) {
        account->showAccountPanel();
        account->showRegistrationMode();
        account->auth_deleted();
      }
      return;
    }
    profileLoaded(my_profile_snap);
  }));
}

void databasee::profileLoaded(const backend::Snapshot& rec) {
  auto& prefs = PrefsStore::instance();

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
  if (messaging) messaging->InitializeFirebase();

  // 3. Nickname. Records are written by other devices and operators too: a value that is not a
  // text counts as no nickname.
  if (const std::optional<std::string> nick = nicknameIn(rec)) {
    if (nickname) nickname->setTextWithoutNotify(*nick);
    gecici_nick = *nick;
    setText(nickname_profil, *nick);
    setText(own_row_nickname, *nick);
  } else {
    setText(nickname_profil, std::string(kNoNickname));
  }
  if (nickname_profil && nickname_profil->text() == kNoNickname) setActive(nick_add, true);

  // 4. Premium badge.
  setActive(premium_ikon, rec.hasChild("haftalik"));

  // 5. Coins: the wallet holds this record's balance and nobody else's, 0 when it has none (a
  // second account signed in during the same visit must not inherit the first one's coins).
  coinn = rec.hasChild("coin") ? rec.child("coin").valueText() : std::string();
  if (links.setCoins)
    links.setCoins(rec.hasChild("coin") ? static_cast<std::int32_t>(rec.child("coin").valueInt(0)) : 0);

  // 6. Photo-sharing name.
  if (const std::optional<std::string> photoName = recordText(rec.child("instagram"))) {
    gecici_instagram = *photoName;
    if (instagram_input) instagram_input->setTextWithoutNotify(gecici_instagram);
  } else if (instagram_input) {
    instagram_input->setTextWithoutNotify("");
  }

  // 7. The record mirrors the device's premium flag.
  if (prefs.getInt("haftalik") == 1) record().child("haftalik").set(1);
  else record().child("haftalik").remove();

  // 8. An existing account signing in on this device is not offered the one-time rewards.
  if (prefs.getInt("reinstall") == 1 && links.hideOneTimeRewards) links.hideOneTimeRewards();

  // 9. The referral-code entry only while the record names no referrer.
  setActive(reference, !rec.hasChild("reference"));

  // 10. Counts.
  fillProfileCounts(rec);

  // 11. Which way the player arrived. A game left without `goto_menu` (the app killed in it)
  // still has its scores on the device only: on the same contest day they go up like a return.
  const bool unsentToday = prefs.getString(kUnsentScoresKey) == user_id && !scoresOfOtherDay(today());
  if (prefs.getInt("first_login") != 1 && (prefs.getInt("from_games") != 0 || unsentToday)) {
    prefs.setInt("from_games", 0);
    if (scoresOfOtherDay(today())) restoreFromRecord(rec);
    markDay(today());
    puanlari_guncelle();
  } else {
    prefs.setInt("first_login", 0);
    prefs.setString(kUnsentScoresKey, "");
    if (links.dailyRewardCheck) links.dailyRewardCheck();
    restoreScores(rec);
  }
}

void databasee::rememberUnsentScores() {
  if (!user_id.empty()) PrefsStore::instance().setString(kUnsentScoresKey, user_id);
}

void databasee::restoreScores(const backend::Snapshot& rec) {
  restoreFromRecord(rec);
  markDay(today());
  fillScoreTexts();
}

bool databasee::scoresOfOtherDay(std::int64_t day) const { return scoresBelongToOtherDay(PrefsStore::instance(), day); }
void databasee::markDay(std::int64_t day) const { markScoresDay(PrefsStore::instance(), day); }
void databasee::restoreFromRecord(const backend::Snapshot& rec) const { restoreScoresFromRecord(rec, PrefsStore::instance()); }

void databasee::ensureScoresOfToday(std::function<void()> then) {
  const std::int64_t day = today();
  if (!scoresOfOtherDay(day) || user_id.empty() || !backendReady()) {
    markDay(day);
    then();
    return;
  }
  tracked(record().get()).then(guard_.wrap([this, day, then](const backend::Completion<backend::Snapshot>& c) {
    // Without the record the closed contest's scores still must not go on: the new one starts at 0.
    restoreFromRecord(c.isCompleted() ? c.value() : backend::Snapshot());
    markDay(day);
    fillScoreTexts();
    then();
  }));
}

void databasee::fillProfileCounts(const backend::Snapshot& rec) {
  setText(ref_count, numberOr(rec, "refcount", "0"));
  const std::optional<std::string> totalTime = recordNumber(rec.child("Totaltime"));
  setText(totaltime, totalTime ? timestamp_to_time(*totalTime) : "0d");
  setText(totalwin, numberOr(rec, "totalwin", "0"));
}

// --- scores ---

void databasee::fillScoreTexts() {
  auto& prefs = PrefsStore::instance();
  const auto texts = scoreTexts();
  for (std::size_t i = 0; i < texts.size(); ++i)
    setText(texts[i], std::to_string(prefs.getInt(catalog::kGames[i].key, 0)));
}

void databasee::puanlari_guncelle() {
  const auto map = scoreUploadMap(PrefsStore::instance());
  fillScoreTexts();
  if (!backendReady() || user_id.empty()) return;
  auto alive = guard_.wrap([this](bool landed) {
    showLoading(false);
    // Only while the hub is still up: a game entered meanwhile holds newer unsent scores.
    if (landed && PrefsStore::instance().getString(kUnsentScoresKey) == user_id)
      PrefsStore::instance().setString(kUnsentScoresKey, "");
  });
  tracked(record().update(map)).then([alive](const backend::Completion<void>& c) mutable {
    // The outcome is logged even when the hub has gone meanwhile: it is the only trace of it.
    if (c.isCompleted()) log::info("guncellendi");
    else log::error("Operation failed. Try again");
    alive(c.isCompleted());
  });
}

}  // namespace zv::app
