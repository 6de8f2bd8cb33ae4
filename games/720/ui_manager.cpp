/*
 * Runs the game's screens as a small state machine: each transition sets gameState_ and switches
 * the screens through show. A press in the menu starts play from update; the other transitions are
 * called from outside. Pausing stops the time scale, and the ways out of a pause here,
 * HidePauseMenu and ShowMainMenu, set it back to 1.
 */
#include "games/720/ui_manager.h"

#include "games/720/audio_manager.h"
#include "games/720/game_manager.h"
#include "games/720/pointer_filter.h"
#include "games/720/score_manager.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::run720 {
namespace {

// Takes a pointer to the clip's member, so callers can name a clip without first checking that the
// audio manager exists. Without one, nothing plays.
void effect(audio::ClipPtr AudioManager9::*clip) {
  if (auto* a = AudioManager9::instance()) a->PlaySound(a->*clip);
}

void music(LazyClip AudioManager9::*clip) {
  if (auto* a = AudioManager9::instance()) a->PlayMusic(a->*clip);
}

}  // namespace

void UIManager9::start() {
  show(mainMenu, true, false);
  show(pauseScreen, false, false);
  show(playScreen, false, false);
  show(gameOverScreen, false, false);
  show(shade, true, false);
  gameState_ = GameState9::MENU;
  waitForRelease_ = true;
}

void UIManager9::update() {
  if (gameState_ != GameState9::MENU) return;
  const Input& input = world().input();
  // The press that brought the menu up is not the press that leaves it.
  if (waitForRelease_) {
    // The frame that sees the release only clears the flag; a press counts from the next frame on.
    if (!input.pointerHeld()) waitForRelease_ = false;
    return;
  }
  if (input.pointerDown() && !pointerIsOnButton(world())) startPlaying();
}

void UIManager9::startPlaying() {
  // Noted before the state turns to PLAYING, so a component that updates later in this frame can
  // tell this press from a launch. The mark needs no reset: it stops matching on the next frame.
  pressTakenFrame_ = Time::frameCount();
  ShowPlayScreen();
  music(&AudioManager9::gameMusic);
}

bool UIManager9::pressTakenThisFrame() const { return pressTakenFrame_ == Time::frameCount(); }

// Leaves the time scale as it is.
void UIManager9::ShowPlayScreen() {
  gameState_ = GameState9::PLAYING;
  show(mainMenu, false, false);
  show(pauseScreen, false, false);
  show(gameOverScreen, false, false);
  show(shade, false, false);
  show(playScreen, true, true);
  effect(&AudioManager9::buttonClick);
}

void UIManager9::ShowPauseMenu() {
  // Only a run in play can be paused: a pause from the menus would resume into a run that is
  // not there.
  if (gameState_ != GameState9::PLAYING) return;
  show(shade, true, false);
  show(pauseScreen, true, true);
  Time::setTimeScale(0);
  gameState_ = GameState9::PAUSED;
  effect(&AudioManager9::buttonClick);
}

void UIManager9::HidePauseMenu() {
  // Without this check a resume from the menu or the game-over screen would switch to PLAYING with
  // no run behind it.
  if (gameState_ != GameState9::PAUSED) return;
  show(pauseScreen, false, false);
  show(shade, false, false);
  Time::setTimeScale(1);
  gameState_ = GameState9::PLAYING;
  effect(&AudioManager9::buttonClick);
}

void UIManager9::ShowMainMenu() {
  waitForRelease_ = true;
  show(playScreen, false, false);
  show(pauseScreen, false, false);
  show(gameOverScreen, false, false);
  show(shade, true, false);
  show(mainMenu, true, true);
  // Has to come before the state is overwritten, which is the only sign here that time was
  // stopped.
  if (gameState_ == GameState9::PAUSED) Time::setTimeScale(1);
  gameState_ = GameState9::MENU;
  effect(&AudioManager9::buttonClick);
  music(&AudioManager9::menuMusic);
  if (gameManager) {
    gameManager->RemoveAllObstacles();
    gameManager->CreatePlayer();
    gameManager->StartNewGame(0);
  }
  // The next run counts from 0, as after a restart: runs never add up into one best.
  if (scoreManager) scoreManager->SetScore(0);
}

void UIManager9::ShowGameOver() {
  gameState_ = GameState9::GAMEOVER;
  show(playScreen, false, false);
  show(pauseScreen, false, false);
  show(shade, true, false);
  show(gameOverScreen, true, true);
  music(&AudioManager9::menuMusic);
}

void UIManager9::GoToHub() {
  effect(&AudioManager9::buttonClick);
  if (auto* hub = findHubReturn(world())) hub->goto_menu();
  else log::info("720: no hub to return to (no games_ads in the scene)");
}

void UIManager9::show(GameObject* screen, bool visible, bool animate) {
  if (!screen) return;
  // Hiding returns early and leaves a running entrance as it is; the next show cleans up after it.
  screen->setActive(visible);
  if (!visible) return;
  auto* group = screen->getComponent<ui::CanvasGroup>();
  Transform* t = &screen->transform();
  const Vec3 rest = t->localPosition();
  // An entrance moves only y, so x and z can be read back even from one cut short, while y is put
  // at 0. A screen therefore has to be built at height 0, or it would jump there when shown.
  const Vec3 home{rest.x, 0, rest.z};
  // Screens rest where they were built; an entrance cut short must not leave one faded or low.
  tween::killAll(*screen);
  // Killing a tween leaves its last values in place, so opacity and position are restored by hand,
  // also for a show without animation.
  if (group) group->alpha = 1;
  t->setLocalPosition(home);
  if (!animate) return;
  motion::panelIn(*screen, [group, t, home](float opacity, float offsetY) {
    if (group) group->alpha = opacity;
    t->setLocalPosition({home.x, home.y + offsetY, home.z});
  });
}

}  // namespace zv::games::run720
