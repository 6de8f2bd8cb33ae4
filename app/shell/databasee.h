// `databasee`, on the hub's "firebase" object: the database side of the hub. From the moment the
// scene loads until the player's record is on screen: the online count, the presence writes of a
// sign-in, the version gate against this build's number, and the profile load that ends on the
// fresh-start path (daily reward, the record's scores copied to the device) or the
// return-from-game path (the device's scores uploaded). Also the hub's toast, the coin record, the
// premium entry and the elapsed-time texts.
#pragma once

#include <array>
#include <string>

#include "app/shell/life_guard.h"
#include "app/shell/toast_presenter.h"
#include "platform/backend/backend.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
class Text;
}  // namespace zv::ui

namespace zv::app {

class databasee : public Component {
 public:
  // --- data ---
  std::string user_id;
  int app_version = 35;
  backend::Snapshot my_profile_snap;
  std::array<std::string, 9> game_names = {"online",    "stacktheblocks", "spinbreakout", "hexa",        "match3030",
                                           "roundball", "mergechain",     "720",          "ShootyClocks"};
  std::string coinn;
  std::string gecici_nick;
  std::string gecici_instagram;
  std::array<int, 4> game_login_buy = {250, 250, 250, 250};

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
  void bildirim(const std::string& message);
  void debug_kapat();
  void intcagir_database();
  void InitializeFirebase();
  void version();
  void my_data();
  void online_yap_game(int presenceIndex);
  std::string gecen_zaman(const std::string& stampMillis, int style);
  std::string timestamp_to_time(const std::string& millis);
  void puanlari_guncelle();
  void coin_updated_firebase(int value);
  void premium_oyuna_gir(int index);
  void doit(int index);
  void token_fcm(const std::string& token);

  // The presence texts of another player's record.
  std::string presenceText(const backend::Snapshot& record);
  // The eight profile score texts from the preferences store.
  void fillScoreTexts();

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
