/*
 * Runs the game's state machine and restarts it by reloading the scene. Grid and menu events drive
 * it through subscriptions held while the component is enabled, and each state change is announced
 * by GameStateChanged. A restart leaves its mark in static flags, which outlive the scene, so the
 * next instance's start can go straight to Playing.
 */
#include "games/mergechain/game_manager12.h"

#include "games/kit/score_managers.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/max_number_manager.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/ui_manager12.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

void GameManager12::awake() { instance_ = this; }

void GameManager12::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void GameManager12::onEnable() {
  // The events are static and the handlers capture this, so each subscription is kept in a member
  // and dropped in onDisable; otherwise an event could call into a destroyed manager.
  gridOver_ = GridItemManager::GridOver.scoped([this] { GameOver(); });
  backToMenu_ = UIManager12::BackToMenu.scoped([this] { PrepareGame(); });
  showMenu_ = UIManager12::ShowMenuInGame.scoped([this] { isPaused = true; });
  hideMenu_ = UIManager12::HideMenuInGame.scoped([this] { isPaused = false; });
}

void GameManager12::onDisable() {
  gridOver_.reset();
  backToMenu_.reset();
  showMenu_.reset();
  hideMenu_.reset();
}

void GameManager12::start() {
  Time::setTargetFrameRate(targetFrameRate);
  // Comes before PrepareGame, which after a restart begins play at once.
  if (tovik::ScoreManager12* score = tovik::ScoreManager12::Instance()) score->Reset();
  PrepareGame();
}

void GameManager12::SetGameState(GameState12 state) {
  const GameState12 old = _gameState;
  // Stored before the event is raised, so a listener that asks GameState() gets the new state. The
  // power-up is also cleared first, so listeners meet Playing with none selected.
  _gameState = state;
  if (state == GameState12::Playing)
    if (PowerupManager* powerups = PowerupManager::instance()) powerups->SetType(PowerupType::None, false);
  GameStateChanged.raise(state, old);
}

void GameManager12::PrepareGame() {
  isPaused = false;
  SetGameState(GameState12::Prepare);
  if (isRestart) {
    // Cleared before play starts, so one restart skips the menu once. Listeners still hear both
    // changes, Prepare and then Playing.
    isRestart = false;
    StartGame();
  }
}

void GameManager12::StartGame() { SetGameState(GameState12::Playing); }

void GameManager12::GameOver() {
  // Ended by hand while a dead board was about to end it: one game, one game over.
  if (_gameState == GameState12::GameOver) return;
  SetGameState(GameState12::GameOver);
  // Counted after the event, so listeners to GameOver still see the previous count.
  ++_gameCount;
}

void GameManager12::RestartGame(float delaySeconds) {
  isRestart = true;
  resetGame = true;
  startSequence(restartAfter(delaySeconds));
}

Sequence GameManager12::restartAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // At the start of the next frame: whatever asked for the restart (a button, a driver's call
  // between frames) finishes on a scene that is still there.
  world().loadSceneAsync(world().activeSceneName());
}

void GameManager12::NewGame() {
  // The flag goes to the preferences store, and the highest value is set back to 0 in both the
  // grid and its tracker, where they exist, before the reload is requested.
  PrefsStore::instance().setInt(kIsNewGameKey, 1);
  if (GridItemManager* grid = GridItemManager::instance()) grid->currentMaxID = 0;
  if (MaxNumberManager* tracker = MaxNumberManager::instance()) tracker->UpdateMaxNumber(0);
  ++_gameCount;
  RestartGame(0);
  UIManager12::RenewGameEvent.raise();
}

}  // namespace zv::games::mergechain
