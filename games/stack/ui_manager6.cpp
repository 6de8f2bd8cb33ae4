/*
 * Moves the player between the block game's screens and keeps the texts, badge and sound sprites
 * on them current. Game events subscribed in awake and direct calls both end in the base class's
 * OpenScreen, OpenModal and CloseModal, and the first two call back shown for the entrance. While
 * paused_ is true the time scale is 0, so a way out of the pause has to undo both.
 */
#include "games/stack/ui_manager6.h"

#include <string>

#include "games/stack/game_manager6.h"
#include "games/stack/gameplay_controller.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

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
  // OpenScreen hides only the screen it opened before, so one left active in the scene would stay
  // visible behind it.
  for (const UIScreen& s : UIScreens)
    if (s.screen) s.screen->setActive(false);
  if (auto* game = GameManager6::Instance()) {
    events_.add(game->GameInitialized.scoped([this] { OpenHomeScreen(); }));
    events_.add(game->GameStarted.scoped([this] { OpenHUDScreen(); }));
    events_.add(game->GameOver.scoped([this] { OpenGameOverScreen(); }));
    events_.add(game->GameContinued.scoped([this] { OpenGameContinueScreen(); }));
  }
}

void UIManager6::onDestroy() {
  // The time scale is global, so a manager destroyed during a pause must not leave the next scene
  // frozen.
  if (paused_) Time::setTimeScale(1);
  events_.clear();
  forgetInstance(this);
}

void UIManager6::OpenHomeScreen() {
  // QuitToHome does not hide the pause panel itself; a modal still up is taken down here.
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
  // Compared before setNumber overwrites the label: going from 4 to 5 starts a pulse, while a call
  // that only changes the cash finds equal text and starts none.
  const bool scored = scoretext_HUD && scoretext_HUD->text() != std::to_string(score);
  setNumber(scoretext_HUD, score);
  setNumber(cashtext_HUD, cash);
  if (tapHint) tapHint->setActive(score == 0);
  // Each point pulses the score once.
  if (!scored || !scoretext_HUD->gameObject().activeInHierarchy()) return;
  GameObject& o = scoretext_HUD->gameObject();
  Transform* t = &o.transform();
  tween::killAll(o);
  // Two ping-pong loops go from 1 to 1.12 and back in 0.24 seconds, which leaves the text at its
  // normal size.
  tween::value(o, 1.0f, 1.12f, 0.12f, [t](float k) { t->setLocalScale({k, k, 1}); })
      .ease(Ease::OutQuad)
      .loops(2, LoopMode::PingPong)
      .unscaled();
}

void UIManager6::UpdateGameOverData(int score, int highScore, int cash) {
  setNumber(scoreText_Gameover, score);
  setNumber(highScoreText_GameOver, highScore);
  setNumber(cashText_GameOver, cash);
}

void UIManager6::ShowNewBest(bool shown) {
  if (!newBestBadge) return;
  newBestBadge->setActive(shown);
  // The pulse has no end of its own, so it is killed and the scale reset on hiding too; showing
  // twice then still runs one pulse.
  tween::killAll(*newBestBadge);
  newBestBadge->transform().setLocalScale({1, 1, 1});
  if (!shown) return;
  Transform* t = &newBestBadge->transform();
  tween::value(*newBestBadge, 1.0f, 1.12f, 0.45f, [t](float s) { t->setLocalScale({s, s, 1}); })
      .ease(Ease::InOutSine)
      .loops(-1, LoopMode::PingPong)
      .unscaled();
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
  for (GameObject* o : {soundOnSprite, pauseSoundOnSprite})
    if (o) o->setActive(on);
  for (GameObject* o : {soundOffSprite, pauseSoundOffSprite})
    if (o) o->setActive(!on);
}

void UIManager6::PauseGame() {
  auto* play = GameplayController::Instance();
  if (paused_ || !play || !play->isGameRunning) return;
  playUi();
  paused_ = true;
  play->isInputActivated = false;
  Time::setTimeScale(0);
  OpenModal(kPauseScreen);
}

void UIManager6::ResumeGame() {
  if (!paused_) return;
  playUi();
  paused_ = false;
  CloseModal();
  Time::setTimeScale(1);
  // The press on Resume is not a tap: taps come back as at a start.
  if (auto* play = GameplayController::Instance(); play && play->isGameRunning) play->ActivateInputWithDelay();
}

void UIManager6::QuitToHome() {
  if (paused_) {
    paused_ = false;
    Time::setTimeScale(1);
  }
  playUi();
  if (auto* game = GameManager6::Instance()) game->InitGame();
}

void UIManager6::update() {
  if (world().input().getKeyDown(Key::Back)) backKey();
}

// The back key closes what is on top, pauses a run, and leaves the game from its home screen.
void UIManager6::backKey() {
  // The pause panel is a modal too, so it is tested first: closing it as a plain modal would hide
  // it with time still stopped.
  if (paused_) {
    ResumeGame();
    return;
  }
  // CloseModal keeps its pointer to the closed modal, so only the active state tells whether one
  // is up.
  if (modalScreen() && modalScreen()->activeSelf()) {
    CloseModal();
    return;
  }
  // This is the scene object's own name, not the one listed in UIScreens; it must equal the
  // screenName text for a case below to match.
  const std::string open = openScreen() ? openScreen()->name() : "";
  if (open == screenName(UIScreensList::HUD)) PauseGame();
  else if (open == screenName(UIScreensList::Help)) CloseHelp();
  else if (open == screenName(UIScreensList::SkinsShop) || open == screenName(UIScreensList::ContinueGame) ||
           open == screenName(UIScreensList::GameOver))
    QuitToHome();
  else if (open == screenName(UIScreensList::HomeScreen)) GoToHub();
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
  if (paused_) {
    paused_ = false;
    Time::setTimeScale(1);
  }
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("stacktheblocks: no hub to return to (no games_ads in the scene)");
}

void UIManager6::shown(GameObject& screen) {
  // Screens fade and rise in; one cut short must not stay faded or low.
  auto* group = screen.getComponent<ui::CanvasGroup>();
  Transform* t = &screen.transform();
  // Ends an entrance still running and writes the resting state before the new one starts. That
  // state is the origin, so a screen's root cannot keep an offset of its own.
  tween::killAll(screen);
  if (group) group->alpha = 1;
  t->setLocalPosition({0, 0, 0});
  motion::panelIn(screen, [group, t](float opacity, float offsetY) {
    if (group) group->alpha = opacity;
    t->setLocalPosition({0, offsetY, 0});
  });
}

}  // namespace zv::games::stack
