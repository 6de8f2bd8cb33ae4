// `databasee`, on the hub's "firebase" object: the database side of the hub. From the moment the
// scene loads until the player's record is on screen: the online count, the presence writes of a
// sign-in, the version gate against this build's number, and the profile load that ends on the
// fresh-start path (daily reward, the record's scores copied to the device) or the
// return-from-game path (the device's scores uploaded). Also the hub's toast, the coin record, the
// premium entry and the elapsed-time texts. One class, one file per job: databasee_startup.cpp
// (start-up, presence writes, version gate), databasee_profile_load.cpp (profile load, score upload
// and restore), databasee_toast.cpp, databasee_presence.cpp (presence texts) and
// databasee_premium_entry.cpp (the coin record, premium entry).
#pragma once

#include <array>
#include <string>

#include "app/shell/hub_links.h"
#include "app/shell/life_guard.h"
#include "catalog/games.h"
#include "app/shell/toast_presenter.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
class Text;
}  // namespace zv::ui

namespace zv::app {

class oturum_ac;
class bildirim;
class ayarlar;
class sayac;

class databasee : public Component {
 public:
  // --- collaborators, handed over when the scene is built ---
  HubLinks links;
  oturum_ac* account = nullptr;
  app::bildirim* messaging = nullptr;
  ayarlar* launcher = nullptr;
  sayac* countdown = nullptr;

  // --- data ---
  std::string user_id;
  int app_version = 35;
  backend::Snapshot my_profile_snap;
  std::string coinn;  // the coin value of the last profile load, as the record wrote it
  std::string gecici_nick;       // the nickname last saved (an edit back to it writes nothing)
  std::string gecici_instagram;  // the photo-sharing name last saved

  // --- scene objects ---
  GameObject* loading_panel = nullptr;  // the overlay `yukleniyor`
  GameObject* update_panel = nullptr;
  ToastPresenter toast{ToastPresenter::WhileShowing::Drop};
  // Profile widgets (the profile, leaderboard and referral code fill them too).
  ui::Text* nickname_profil = nullptr;
  ui::Text* bio_profil = nullptr;
  GameObject* premium_ikon = nullptr;
  ui::Text* ref_count = nullptr;
  ui::Text* totaltime = nullptr;
  ui::Text* totalwin = nullptr;
  ui::Text* stacktheblocks_score = nullptr;
  ui::Text* spinbreakout_score = nullptr;
  ui::Text* hexa_score = nullptr;
  ui::Text* match3030_score = nullptr;
  ui::Text* roundball_score = nullptr;
  ui::Text* merge_score = nullptr;
  ui::Text* score720 = nullptr;
  ui::Text* shooty_score = nullptr;
  GameObject* ayarlar_icon = nullptr;
  GameObject* nick_add = nullptr;
  ui::InputField* nickname = nullptr;
  ui::InputField* instagram_input = nullptr;
  GameObject* reference = nullptr;        // the referral-code entry
  ui::Text* own_row_nickname = nullptr;   // the player's own leaderboard row
  GameObject* myref_yok = nullptr;        // "no referred players yet"
  GameObject* online_count_obje = nullptr;
  ui::Text* online_count_text = nullptr;
  GameObject* coin_counter_obje = nullptr;
  GameObject* market_panel = nullptr;     // the coin panel
  GameObject* yetersiz_coin_panel = nullptr;  // not enough coins

  // --- operations ---
  void bildirim(const std::string& message);  // the hub's toast (dropped while one shows)
  void debug_kapat();                          // hides the toast
  void intcagir_database();  // after a sign-in: the presence writes, the listeners, the version gate
  // After a sign-out: forgets the player's record (listeners, id, wallet balance).
  void signedOut();
  // At a game launch: the device is about to hold scores the record has not seen. Kept in the
  // preferences store (with the player's id; the contest day is the scores' "contest_day") until
  // an upload lands, so a start after the app was killed in the game uploads instead of restoring.
  void rememberUnsentScores();
  static constexpr const char* kUnsentScoresKey = "scores_unsent";
  void InitializeFirebase();  // the presence writes and listeners of a sign-in, then the gate
  void version();             // the version gate against `app_version`
  void my_data();  // the profile load
  void online_yap_game(int presenceIndex);  // the record's `where`
  std::string gecen_zaman(const std::string& stampMillis, int style);  // the elapsed-time text
  std::string timestamp_to_time(const std::string& millis);           // the total-time text
  void puanlari_guncelle();  // `puanları_guncelle`: the score upload
  void coin_updated_firebase(int value);  // a new balance into the record's `coin`
  void premium_oyuna_gir(int index);      // a premium game's button
  void doit(int index);  // grants a premium game's entry and launches it
  void token_fcm(const std::string& token);  // the messaging token into the record

  // The presence texts of another player's record.
  std::string presenceText(const backend::Snapshot& record);
  // The profile's referral count, total time and contest wins from a record; "0", "0d" and "0"
  // where it has no number.
  void fillProfileCounts(const backend::Snapshot& record);
  // The eight profile score texts from the preferences store.
  void fillScoreTexts();
  // The profile's score texts in the game table's order.
  std::array<ui::Text*, catalog::kGameCount> scoreTexts() const {
    return {stacktheblocks_score, spinbreakout_score, hexa_score, match3030_score,
            roundball_score,      merge_score,        score720,   shooty_score};
  }

  // Runs `then` once the device's game scores belong to the running contest day: when the day
  // changed since they were reached, the record's scores replace them first (a launch or an
  // upload must never carry a closed contest's scores into the next one).
  void ensureScoresOfToday(std::function<void()> then);

  void start() override;
  void onDestroy() override;

  static void registerOperations();

 private:
  backend::DatabaseReference record() const;
  void listenOnlineUsers();
  void OnlineUsersChanged(const backend::Snapshot& snapshot);
  void coin_reflesh(const backend::Snapshot& snapshot);
  void my_reference(const backend::Snapshot& snapshot);
  void profileLoaded(const backend::Snapshot& record);
  void restoreScores(const backend::Snapshot& record);
  bool scoresOfOtherDay(std::int64_t day) const;
  void markDay(std::int64_t day) const;
  void restoreFromRecord(const backend::Snapshot& record) const;
  void showLoading(bool shown);
  void centreAdvert(bool shown);
  void showAccountPanel();

  backend::ListenerRegistration onlineUsers_;
  backend::ListenerRegistration coinListener_;
  backend::ListenerRegistration referralsListener_;
  std::string elapsedPrevious_;
  LifeGuard guard_;
};

}  // namespace zv::app
