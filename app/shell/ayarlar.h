// `ayarlar`, on the hub's "ayarlar" object: the game launcher (the eight `goto_` operations,
// `goto_menu`, `menuu`), the online-count toast, the prize and information toasts, and the settings
// panel's links and support mail. When the hub loads it sets the target frame rate to 100.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalog/games.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class InputField;
}

namespace zv::app {

class databasee;

class ayarlar : public Component {
 public:
  // The eight prize kinds by index: `odul_nedir` toasts them, the prizes panel labels its tiles
  // with them (the amounts are `premiumodul`'s).
  static constexpr std::array<std::string_view, 8> oduller_list = {
      "Roblox", "League of Legends", "PUBG", "Steam", "Google Play", "Valorant", "Minecraft", "Brawl Stars"};

  databasee* db = nullptr;              // handed over when the scene is built
  GameObject* uploading = nullptr;      // the overlay while a game scene loads
  GameObject* ayarlar_panel = nullptr;  // the settings panel
  GameObject* market_panel = nullptr;   // the coin panel
  ui::InputField* email_field = nullptr;  // the account panel's e-mail field (support mail)

  void awake() override;

  // --- launcher ---
  // The eight `goto_` operations of the game table are this, registered under their table names.
  void launch(std::string_view gameKey);
  void goto_menu();
  void menuu();

  // --- toasts ---
  void online_user();
  void odul_nedir(int index);
  void odul_100coin();
  void odul_steam();
  void premium_info();
  void score_info();

  // --- settings panel ---
  void discord();
  void instagram();
  void facebook();
  void store();
  void PrivacyPolicy();
  void open_profile_link_1();
  void open_profile_link_2();
  void open_profile_link_3();
  void open_profile_link_4();
  void iletisim_mail();
  void market_ac();

  static void registerOperations();

 private:
  void launchNow(const catalog::GameInfo& game);
  void toast(const std::string& message);
};

// What `goto_menu` does wherever it is called (the hub, a game's "games_ads"): marks the return
// from a game so the hub uploads the scores, then loads the hub.
void returnToHubFromGame(World& world);

}  // namespace zv::app
