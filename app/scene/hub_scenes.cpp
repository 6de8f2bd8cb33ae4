/*
 * Registers the hub's operations and scenes and builds the scene "menu". registerHubScenes also
 * fills in for games without a scene and has hookGameScene run at each scene load. buildMenuScene
 * works in stages: it creates the components, lets the layout functions build the panels and fill
 * in the components' fields, then connects the components to each other. A HubParts on its stack
 * carries the pointers between the stages and is gone afterwards, so callbacks must copy the
 * pointers they need rather than refer to it.
 */
#include "app/scene/hub_scenes.h"

#include "app/ads/games_ads.h"
#include "app/ads/reklam.h"
#include "app/contest/contest_operations.h"
#include "app/contest/prizes.h"
#include "app/rewards/coin_wallet.h"
#include "app/rewards/gunlukodul.h"
#include "app/rewards/spin.h"
#include "app/rewards/takipet.h"
#include "app/rewards/yildizla.h"
#include "app/scene/coming_soon.h"
#include "app/scene/hub_parts.h"
#include "app/settings/dil.h"
#include "app/settings/hub_settings.h"
#include "app/settings/netcheck.h"
#include "app/settings/sayac.h"
#include "app/shell/ayarlar.h"
#include "app/shell/bildirim.h"
#include "app/shell/calls_in_flight.h"
#include "app/shell/databasee.h"
#include "app/shell/oturum_ac.h"
#include "app/shell/panel_motion.h"
#include "catalog/games.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

// The callback and `panelsToOpen` share one heap slot that starts out null. resolvePanels later
// writes the panel into it, and the callback reads it when pressed. Capturing the slot instead of
// `parts` lets the callback outlive the build.
std::function<void()> opens(HubParts& parts, std::string_view panelName) {
  auto panel = std::make_shared<GameObject*>(nullptr);
  parts.panelsToOpen.emplace_back(std::string(panelName), panel);
  return [panel] { showPanel(*panel); };
}

// Has to run after the last panel is built, as a name not found now is not looked up again: its
// slot stays null and a warning is logged. Clearing the list drops only this side's share of the
// slots; the callbacks keep theirs.
void resolvePanels(HubParts& parts) {
  for (auto& [name, panel] : parts.panelsToOpen) {
    *panel = parts.world->findByPath("//" + name);
    if (!*panel) log::warn("hub: no panel \"" + name + "\" for the control that opens it");
  }
  parts.panelsToOpen.clear();
}

void registerHubOperations() {
  databasee::registerOperations();
  oturum_ac::registerOperations();
  ayarlar::registerOperations();
  bildirim::registerOperations();
  reklam::registerOperations();
  games_ads::registerOperations();
  coin_wallet::registerOperations();
  gunlukodul::registerOperations();
  spin::registerOperations();
  takipet::registerOperations();
  yildizla::registerOperations();
  premiumodul::registerOperations();
  sayac::registerOperations();
  dil::registerOperations();
  registerContestOperations();
}

namespace {

// The soft click of every button in the app.
class ClickSound : public Component {
 public:
  void awake() override {
    source_ = gameObject().addComponent<AudioSource>();
    source_->setPlayOnAwake(false);
    click_ = audio::synth::effect("click");
    // One subscription to the class-wide click event covers buttons created later too. The
    // callback captures `this`, so the subscription is kept in `sub_`, as a member of the same
    // component.
    sub_ = ui::Button::onAnyClick().scoped([this](ui::Button&) {
      if (source_ && click_) source_->playOneShot(click_, 0.6f);
    });
  }

 private:
  AudioSource* source_ = nullptr;
  audio::ClipPtr click_;
  Subscription sub_;
};

void applySettings(reklam& ads) {
  const auto& s = HubSettings::current();
  ads.bannerUnit = s.adUnitBanner;
  ads.interstitialUnit = s.adUnitInterstitial;
  ads.rewardedUnit = s.adUnitRewarded;
}

// What every game scene gets from the hub: "games_ads" and the watchdog.
void hookGameScene(World& world, const std::string& scene) {
  // The steps below look before they add, so running this again for a scene that is already hooked
  // creates nothing twice. A games_ads that is already there keeps its own advert units.
  if (scene == "menu") return;
  GameObject* o = world.findByPath("//" + std::string(kGameAdsObjectName));
  if (!o) o = world.createObject(std::string(kGameAdsObjectName));
  if (!o->getComponent<games_ads>()) {
    auto* g = o->addComponent<games_ads>();
    const auto& s = HubSettings::current();
    g->bannerUnit = s.adUnitBanner;
    g->interstitialUnit = s.adUnitInterstitial;
    g->rewardedUnit = s.adUnitRewarded;
  }
  // Searches the whole world, not just this object, so a watchdog placed elsewhere in the scene is
  // enough.
  if (!world.findObjectOfType<netcheck>(true)) o->addComponent<netcheck>();
}

// Each component gets its collaborators once, here, instead of looking them up by object name
// whenever it calls them. The shell learns what it needs of the parts above it through its links.
void connectHub(HubParts& p) {
  // Runs after the panels are built, because it looks up "profile_panel" and copies
  // `gunluk_odul_panel`, which must be set by then. The callbacks below capture component pointers
  // by value, since `p` ends with the build.
  databasee& db = *p.db;
  db.account = p.account;
  db.messaging = p.messaging;
  db.launcher = p.launcher;
  db.countdown = p.countdown;
  p.account->db = &db;
  p.messaging->db = &db;
  p.launcher->db = &db;
  p.wallet->db = &db;
  for (coin_wallet** wallet : {&p.daily->wallet, &p.spinPrize->wallet, &p.follow->wallet, &p.rate->wallet})
    *wallet = p.wallet;

  reklam* ads = p.ads;
  spin* prize = p.spinPrize;
  p.daily->bottomAdvert = [ads](bool shown) { shown ? ads->banner_ac_alt() : ads->banner_kapat_alt(); };
  ads->markGameEntryVideo = [prize] { prize->hangi_odul = kRewardForGameEntry; };
  ads->profile_panel = p.world->findByPath("//profile_panel");
  ads->gunluk_odul_panel = p.daily->gunluk_odul_panel;

  HubLinks& links = db.links;
  links.centreAdvert = [ads](bool shown) { shown ? ads->banner_ac() : ads->banner_kapat(); };
  links.gameEntryAdvert = [ads] { ads->reklam_goster_odullu_oyunagiris(); };
  coin_wallet* wallet = p.wallet;
  links.coins = [wallet] { return wallet->get_coin(); };
  links.setCoins = [wallet](std::int32_t value) { wallet->coin_updated(value); };
  gunlukodul* daily = p.daily;
  links.dailyRewardCheck = [daily] { daily->check0(); };
  yildizla* rate = p.rate;
  takipet* follow = p.follow;
  links.hideOneTimeRewards = [rate, follow] {
    // The button fields are read when the link is called, not now, and either may be null.
    if (rate->yildizla_bt) rate->yildizla_bt->setActive(false);
    if (follow->takipet_zuv_bt) follow->takipet_zuv_bt->setActive(false);
  };
}

}  // namespace

void buildMenuScene(World& world) {
  HubParts p;
  p.world = &world;

  // "ayarlar" first: its launcher sets the frame rate as the scene loads.
  GameObject* ayarlarObject = world.createObject("ayarlar");
  p.launcher = ayarlarObject->addComponent<ayarlar>();
  p.ads = ayarlarObject->addComponent<reklam>();
  p.wallet = ayarlarObject->addComponent<coin_wallet>();
  p.daily = ayarlarObject->addComponent<gunlukodul>();
  p.spinPrize = ayarlarObject->addComponent<spin>();
  p.follow = ayarlarObject->addComponent<takipet>();
  p.rate = ayarlarObject->addComponent<yildizla>();
  p.texts = ayarlarObject->addComponent<dil>();
  p.countdown = ayarlarObject->addComponent<sayac>();
  p.watchdog = ayarlarObject->addComponent<netcheck>();
  p.prizes = ayarlarObject->addComponent<premiumodul>();
  ayarlarObject->addComponent<ClickSound>();
  applySettings(*p.ads);

  GameObject* firebaseObject = world.createObject("firebase");
  p.db = firebaseObject->addComponent<databasee>();
  p.account = firebaseObject->addComponent<oturum_ac>();
  p.messaging = firebaseObject->addComponent<bildirim>();

  dil& d = *p.texts;
  // A group holds the addresses of two fields of `dil`, so what the layout adds through it lands
  // directly in the component.
  p.store = {&d.store_text, &d.store_turkish};
  p.ucretsizcoinler = {&d.ucretsizcoinler_text, &d.ucretsizcoinler_turkish};
  p.premium = {&d.premium_text, &d.premium_turkish};
  p.settings = {&d.settings_text, &d.settings_turkish};
  p.info = {&d.info_text, &d.info_turkish};
  p.leaderboard = {&d.leaderboard_text, &d.leaderboard_turkish};
  p.ourteam = {&d.ourteam_text, &d.ourteam_turkish};
  p.dailyaward = {&d.dailyaward_text, &d.dailyaward_turkish};
  p.oduller = {&d.oduller_text, &d.oduller_turkish};

  p.canvas = &ui::canvas(world, "Canvas")->gameObject();
  buildHubScreen(p);
  buildContestPanels(p);
  buildCoinPanels(p);
  buildSettingsPanels(p);
  buildAccountPanel(p);
  buildOverlays(p);
  // The order matters from here on: the contest's objects, the named panels and the fields that
  // connectHub reads exist only once the build functions above have run.
  wireContest(p);
  resolvePanels(p);
  connectHub(p);
}

void registerHubScenes(World& world) {
  registerHubOperations();
  installAutomationPacer(world);
  world.registerScene("menu", buildMenuScene);
  // A game that already has its scene is skipped. If this ran before the games registered theirs,
  // hasScene would be false for them and they would get the "coming soon" scene.
  for (const auto& g : catalog::kGames)
    if (!world.hasScene(g.scene)) {
      // The callback runs long after this loop, so it takes its own copy of the entry.
      const catalog::GameInfo game = g;
      world.registerScene(std::string(g.scene), [game](World& w) { buildComingSoonScene(w, game); });
    }
  world.sceneLoaded.subscribe([&world](const std::string& scene) { hookGameScene(world, scene); });
}

}  // namespace zv::app
