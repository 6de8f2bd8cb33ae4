// What the hub's layout code shares while it builds the scene "menu": the components on
// "firebase" and "ayarlar" (whose scene-object fields the layout fills in), the canvas, and the
// Turkish text groups of `dil`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scene/hub_style.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::ui {
class Text;
}

namespace zv::app {

class databasee;
class oturum_ac;
class bildirim;
class ayarlar;
class reklam;
class coin_wallet;
class gunlukodul;
class spin;
class takipet;
class yildizla;
class dil;
class sayac;
class netcheck;
class premiumodul;

struct HubParts {
  World* world = nullptr;
  GameObject* canvas = nullptr;

  databasee* db = nullptr;
  oturum_ac* account = nullptr;
  bildirim* messaging = nullptr;
  ayarlar* launcher = nullptr;
  reklam* ads = nullptr;
  coin_wallet* wallet = nullptr;
  gunlukodul* daily = nullptr;
  spin* spinPrize = nullptr;
  takipet* follow = nullptr;
  yildizla* rate = nullptr;
  dil* texts = nullptr;
  sayac* countdown = nullptr;
  netcheck* watchdog = nullptr;
  premiumodul* prizes = nullptr;

  TextGroup store, ucretsizcoinler, premium, settings, info, leaderboard, ourteam, dailyaward, oduller;

  GameObject* referralRow = nullptr;  // the template of a referred player's row
  GameObject* accountInfo = nullptr;  // the signed-in player's account view ("hesap_panel")
  ui::Text* accountEmail = nullptr;   // its address

  // The panels that controls built by `opens` show, by name, until `resolvePanels` finds them.
  std::vector<std::pair<std::string, std::shared_ptr<GameObject*>>> panelsToOpen;
};

// Opens the panel of that name when the control is pressed. A control may be built before its
// panel: the panel is found once, by `resolvePanels` at the end of the build, not at every press.
std::function<void()> opens(HubParts& parts, std::string_view panelName);
void resolvePanels(HubParts& parts);

// The layout, in drawing order: the hub screen first, the overlays and toasts last, on top.
void buildHubScreen(HubParts& parts);
void buildContestPanels(HubParts& parts);
void buildCoinPanels(HubParts& parts);
void buildSettingsPanels(HubParts& parts);
void buildAccountPanel(HubParts& parts);
void buildOverlays(HubParts& parts);
// Settings → Account: the signed-in player's account, or the account panel for nobody signed in.
void openAccount(oturum_ac& account, GameObject* accountInfo, ui::Text* email);
// Puts the contest's components on "firebase" and hands them their objects; after every panel.
void wireContest(HubParts& parts);

}  // namespace zv::app
