#include "games/stack/ui_manager6.h"

#include <string>

#include "games/stack/game_manager6.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/ads/game_ads_port.h"
#include "platform/anim/motion.h"
#include "platform/anim/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace zv::games::stack {
namespace {

void setNumber(ui::Text* text, int value) {
  if (text) text->setText(std::to_string(value));
}

void playUi() {
  if (auto* s = SoundManager6::Instance()) s->playSound(AudioClips::UI);
}

}  // namespace

void UIManager6::awake() {
  VexUIManger::awake();
  for (const UIScreen& s : UIScreens)
    if (s.screen) s.screen->setActive(false);
  if (auto* game = GameManager6::Instance()) {
    subscriptions_[0] = game->GameInitialized.subscribe([this] { OpenHomeScreen(); });
    subscriptions_[1] = game->GameStarted.subscribe([this] { OpenHUDScreen(); });
    subscriptions_[2] = game->GameOver.subscribe([this] { OpenGameOverScreen(); });
    subscriptions_[3] = game->GameContinued.subscribe([this] { OpenGameContinueScreen(); });
  }
}

void UIManager6::onDestroy() {
  if (auto* game = GameManager6::Instance()) {
    game->GameInitialized.unsubscribe(subscriptions_[0]);
    game->GameStarted.unsubscribe(subscriptions_[1]);
    game->GameOver.unsubscribe(subscriptions_[2]);
    game->GameContinued.unsubscribe(subscriptions_[3]);
  }
  forgetInstance(this);
}

void UIManager6::OpenHomeScreen() {
  CloseModal();
  if (homeBestText) homeBestText->setText(std::to_string(PrefsStore::instance().getInt("stacktheblocks", 0)));
  OpenScreen(UIScreensList::HomeScreen);
}

void UIManager6::OpenHUDScreen() {
  playUi();
  OpenScreen(UIScreensList::HUD);
}

void UIManager6::OpenGameContinueScreen() { OpenScreen(UIScreensList::ContinueGame); }
void UIManager6::OpenGameOverScreen() { OpenScreen(UIScreensList::GameOver); }

void UIManager6::UpdateHudData(int score, int cash) {
  setNumber(scoretext_HUD, score);
  setNumber(cashtext_HUD, cash);
}

void UIManager6::UpdateGameOverData(int score, int highScore, int cash) {
  setNumber(scoreText_Gameover, score);
  setNumber(highScoreText_GameOver, highScore);
  setNumber(cashText_GameOver, cash);
}

void UIManager6::ToggleOpenCostPopUp(bool status, std::string_view text) {
  if (!status) {
    CloseModal();
    return;
  }
  if (buyPopUpText) buyPopUpText->setText(text);
  OpenModal(UIScreensList::BuyPopUp);
}

void UIManager6::ToggleSoundSprite(bool on) {
  if (soundOnSprite) soundOnSprite->setActive(on);
  if (soundOffSprite) soundOffSprite->setActive(!on);
}

void UIManager6::OpenHelp() {
  playUi();
  OpenScreen(UIScreensList::Help);
}

void UIManager6::CloseHelp() {
  playUi();
  Back();
}

void UIManager6::GoToHub() {
  playUi();
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("stacktheblocks: no hub to return to (no games_ads in the scene)");
}

void UIManager6::shown(GameObject& screen) {
  // Screens fade and rise in; one cut short must not stay faded or low.
  auto* group = screen.getComponent<ui::CanvasGroup>();
  Transform* t = &screen.transform();
  tween::killAll(screen);
  if (group) group->alpha = 1;
  t->setLocalPosition({0, 0, 0});
  motion::panelIn(screen, [group, t](float opacity, float offsetY) {
    if (group) group->alpha = opacity;
    t->setLocalPosition({0, offsetY, 0});
  });
}

}  // namespace zv::games::stack
