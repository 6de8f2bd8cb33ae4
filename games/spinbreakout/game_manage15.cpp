#include "games/spinbreakout/game_manage15.h"

#include "games/kit/score_managers.h"
#include "games/spinbreakout/player_controlle15.h"
#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

void GameManage15::awake() {
  // The newest wins: whatever an older manager still holds belongs to a game that is over.
  if (instance_ && instance_ != this) world().destroyImmediate(&instance_->gameObject());
  instance_ = this;
}

void GameManage15::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void GameManage15::onEnable() {
  died_ = PlayerControlle15::PlayerDied.scoped([this] { GameOver(); });
}

void GameManage15::onDisable() { died_.reset(); }

void GameManage15::start() {
  Time::setTargetFrameRate(targetFrameRate);
  if (tovik::ScoreManage15* score = tovik::ScoreManage15::Instance()) score->Reset();
  PrepareGame();
}

void GameManage15::SetGameState(GameStat15 state) {
  const GameStat15 old = gameState_;
  gameState_ = state;
  if (GameStateChanged.handlerCount() > 0) GameStateChanged.raise(state, old);
}

void GameManage15::PrepareGame() {
  SetGameState(GameStat15::Prepare);
  if (isRestart) {
    isRestart = false;
    StartGame();
  }
}

void GameManage15::StartGame() {
  if (gameState_ != GameStat15::Prepare) return;
  SetGameState(GameStat15::Playing);
}

void GameManage15::GameOver() {
  // The end button and the ball's death can both end one game: it is counted once.
  if (gameState_ == GameStat15::GameOver) return;
  SetGameState(GameStat15::GameOver);
  ++gameCount;
}

void GameManage15::RestartGame(float delaySeconds) {
  Time::setTimeScale(1);
  isRestart = true;
  startSequence(reloadAfter(delaySeconds));
}

Sequence GameManage15::reloadAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // At the start of the next frame, so whatever asked (a button, a driver's call) finishes on a
  // scene that is still there.
  world().loadSceneAsync(world().activeSceneName());
}

}  // namespace zv::games::spinbreakout
