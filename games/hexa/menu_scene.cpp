/*
 * Builds the splash and menu scenes and handles the menu's buttons. The splash waits for its set
 * time and loads the menu. buildMenuScene lays out the controls first with placeholder values and
 * stores the ones that change in MainMenu; start fills them from the manager's record and the
 * preferences, and update keeps the points current and handles the Back key. The buttons load
 * another scene, open the shop, switch the sound, return to the hub or show a short notice.
 */
#include "games/hexa/menu_scene.h"

#include "games/hexa/endless_game.h"
#include "games/hexa/game_manager.h"
#include "games/hexa/hexa_ui.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/palette.h"
#include "games/hexa/play_field.h"
#include "games/hexa/scene_common.h"
#include "games/hexa/scene_names.h"
#include "games/hexa/skins_panel.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/render/render.h"
#include "platform/system/system.h"
#include "platform/ui/ui.h"

namespace zv::games::hexa {
namespace {

namespace theme = ui::theme;
using ui::Align;
using ui::Place;
using ui::TextStyle;

// The menu's emblem: the game in one picture, a hexagon on three coloured blocks.
void buildEmblem(World& world) {
  const auto colors = palette::pieceColors();
  // The emblem wears the chosen skin, or the first one when there is no manager yet.
  const int skin = GameManager::Instance() ? GameManager::Instance()->data.selectedSkin : 0;
  GameObject* root = world.createObject("Emblem");
  root->transform().setPosition({0, 1.2f, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = world.createObject("EmblemPiece", &root->transform());
    // The blocks stand at -0.98, 0 and 0.98; being 0.92 wide, they leave gaps of 0.06.
    piece->transform().setLocalPosition({(float(i) - 1) * 0.98f, -0.5f, 0});
    auto* s = piece->addComponent<SpriteRenderer>();
    s->setRoundedRectangle({0.92f, 0.92f}, 0.14f);
    // Takes every second colour, 0, 2 and 4, and wraps round if the palette is shorter.
    s->setColor(colors[static_cast<std::size_t>(i * 2) % colors.size()]);
  }
  // The remainder keeps a saved skin number inside the table even if it is larger than the number
  // of skins.
  const palette::Skin& look = palette::skins()[static_cast<std::size_t>(skin) % palette::skins().size()];
  GameObject* hex = world.createObject("EmblemHexagon", &root->transform());
  hex->transform().setLocalPosition({0, 0.62f, 0});
  auto* body = hex->addComponent<SpriteRenderer>();
  body->setPolygon(palette::hexagonPoints(0.62f));
  body->setColor(look.body);
  body->setSortingOrder(1);
  GameObject* core = world.createObject("Core", &hex->transform());
  auto* inner = core->addComponent<SpriteRenderer>();
  inner->setPolygon(palette::hexagonPoints(0.28f));
  inner->setColor(look.core);
  // The core is drawn one order above the body, or the body could cover it.
  inner->setSortingOrder(2);
  // A slow rock, as if it were about to roll.
  tween::value(*hex, -6.0f, 6.0f, 1.6f, [hex](float a) { hex->transform().setLocalEulerAngles({0, 0, a}); })
      .ease(Ease::InOutSine)
      .loops(-1, LoopMode::PingPong)
      .unscaled();
}

}  // namespace

void MainMenu::start() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  if (soundButton) showSoundState(*soundButton, gm->data.isMusicOn);
  // The best score comes from the preferences store and not from the record's bestScore field.
  if (bestText) bestText->setText(std::to_string(PrefsStore::instance().getInt(kBestScoreKey, 0)));
  if (pointsText) pointsText->setText(std::to_string(gm->data.points));
}

void MainMenu::update() {
  // Refreshed every frame because the points can change while the menu is up, as when a skin is
  // bought in the shop.
  if (auto* gm = GameManager::Instance(); gm && pointsText) pointsText->setText(std::to_string(gm->data.points));
  if (!world().input().getKeyDown(Key::Back)) return;
  // Back closes an open shop first; only with the shop closed does it ask the app to quit.
  if (shop && shop->isOpen()) shop->Close();
  else sys::SystemServices::instance().quit.request();
}

void MainMenu::Play() {
  HexaSounds::Play(&HexaSounds::click);
  world().loadScene(kEndlessSceneName);
}

void MainMenu::Challenge() {
  HexaSounds::Play(&HexaSounds::click);
  world().loadScene(kLevelListSceneName);
}

void MainMenu::Shop() {
  if (shop) shop->Open();
}

void MainMenu::Sound() { flipSound(soundButton); }

void MainMenu::Leaderboard() { showNotice(); }
void MainMenu::Achievements() { showNotice(); }

// The rewarded-video button grants nothing in this game: it answers with its click only.
void MainMenu::Rewarded() { HexaSounds::Play(&HexaSounds::click); }

void MainMenu::GoToHub() {
  HexaSounds::Play(&HexaSounds::click);
  // The hub is looked up at each press. Without one the player stays on the menu, and only the log
  // tells why.
  if (HubReturnPort* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("hexa: no hub to return to (no games_ads in the scene)");
}

// This build has no platform game-services screens: the player is told so for a moment.
void MainMenu::showNotice() {
  HexaSounds::Play(&HexaSounds::click);
  if (!notice) return;
  notice->gameObject().setActive(true);
  startSequence(hideNoticeLater());
}

Sequence MainMenu::hideNoticeLater() {
  // Counts real seconds, so a changed time scale does not alter how long the notice stays.
  co_await WaitRealSeconds{theme::kToastSeconds};
  if (notice) notice->gameObject().setActive(false);
}

void buildMenuScene(World& world) {
  const Texts t = beginScene(world, true);
  buildCamera(world, {0, 0, -10});
  buildEmblem(world);
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  GameObject& m = *screen(canvas, "Menu");
  // The button callbacks below capture this pointer and read its members when pressed, so members
  // such as shop may be set after the buttons are made.
  auto* menu = m.addComponent<MainMenu>();
  roundButton(m, "HomeButton", Place::at(Align::TopLeft, {kRound, kRound}, {kMargin, -kMargin}), tovik::Icon::Home,
              [menu] { menu->GoToHub(); });
  ui::text(m, "Title", "ZURO", TextStyle{220, true, theme::kTextPrimary}, Place::at(Align::Top, {1000, 260}, {0, -190}));
  ui::text(m, "Tagline", t.tagline, TextStyle{theme::kBodySize, false, theme::kTextSecondary},
           Place::at(Align::Top, {980, 60}, {0, -440}));
  // Best score and points form two columns, 180 to the left and right of the middle, each with its
  // caption above the number.
  ui::text(m, "BestCaption", t.best, TextStyle::caption(), Place::at(Align::Top, {300, 44}, {-180, -985}));
  menu->bestText = ui::text(m, "MenuBestText", "0", TextStyle::number(theme::kHeadingSize, theme::kGold),
                            Place::at(Align::Top, {300, 70}, {-180, -1030}));
  ui::text(m, "PointsCaption", t.points, TextStyle::caption(), Place::at(Align::Top, {300, 44}, {180, -985}));
  menu->pointsText = ui::text(m, "MenuPointsText", "0", TextStyle::number(theme::kHeadingSize, theme::kHighlight),
                              Place::at(Align::Top, {300, 70}, {180, -1030}));
  const Vec2 primary{640, theme::kPrimaryButtonHeight}, secondary{640, theme::kSecondaryButtonHeight};
  ui::button(m, "PlayButton", t.play, [menu] { menu->Play(); }, Place::at(Align::Top, primary, {0, -1130}));
  ui::button(m, "ChallengeButton", t.challenge, [menu] { menu->Challenge(); },
             Place::at(Align::Top, primary, {0, -1280}), ui::ButtonStyle::Highlight);
  ui::button(m, "ShopButton", t.shop, [menu] { menu->Shop(); }, Place::at(Align::Top, secondary, {0, -1420}),
             ui::ButtonStyle::Secondary);
  // 220 + 40 = 260, which lifts the row clear of the room kept for the banner. The four round
  // buttons stand 180 apart, from -270 to 270.
  const float rowY = kBannerRoom + 40;
  menu->soundButton = ui::button(m, "SoundButton", "", [menu] { menu->Sound(); },
                                 Place::at(Align::Bottom, {kRound, kRound}, {-270, rowY}), ui::ButtonStyle::Round);
  // Gives the button the child picture that showSoundState looks for; start then sets it to the
  // saved state.
  addSoundIcon(*menu->soundButton);
  ui::button(m, "LeaderboardButton", "≡", [menu] { menu->Leaderboard(); },
             Place::at(Align::Bottom, {kRound, kRound}, {-90, rowY}), ui::ButtonStyle::Round);
  ui::button(m, "AchievementsButton", "★", [menu] { menu->Achievements(); },
             Place::at(Align::Bottom, {kRound, kRound}, {90, rowY}), ui::ButtonStyle::Round);
  ui::button(m, "RewardedButton", "▶", [menu] { menu->Rewarded(); },
             Place::at(Align::Bottom, {kRound, kRound}, {270, rowY}), ui::ButtonStyle::Round);
  menu->notice = ui::text(m, "ServicesNotice", t.servicesMissing, TextStyle::caption(),
                          Place::at(Align::Bottom, {900, 50}, {0, rowY + 140}));
  // Hidden until showNotice turns it on; showNotice relies on the object existing already and only
  // switches it.
  menu->notice->gameObject().setActive(false);
  // Made on the canvas and not inside the menu's screen, so it does not belong to that screen's
  // fading group.
  menu->shop = buildSkinsPanel(canvas, t);
}

void SplashScreen::start() { startSequence(moveOn()); }

Sequence SplashScreen::moveOn() {
  // The wait is a member of the component, so its length can be set without touching this
  // sequence.
  co_await WaitSeconds{changeTime};
  world().loadScene(kMenuSceneName);
}

void buildSplashScene(World& world) {
  const Texts t = beginScene(world, false);
  buildCamera(world, {0, 0, -10});
  GameObject& canvas = ui::canvas(world, "Canvas")->gameObject();
  // Sits on the canvas itself, as the splash has no buttons or panels and needs no screen layer of
  // its own.
  canvas.addComponent<SplashScreen>();
  ui::text(canvas, "SplashTitle", "ZURO", TextStyle{220, true, theme::kTextPrimary}, Place::center({1000, 260}, {0, 80}));
  ui::text(canvas, "SplashTagline", t.tagline, TextStyle{theme::kBodySize, false, theme::kTextSecondary},
           Place::center({980, 80}, {0, -90}));
}

}  // namespace zv::games::hexa
