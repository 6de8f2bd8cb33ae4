// The game's state and its flow: Prepare on every scene load (straight on to Playing after a
// restart), Playing from the Play button, GameOver when the ball dies or the game is ended by
// hand. The newest instance is the live one: a new game manager removes the previous one's
// object at once.
#pragma once

#include "games/spinbreakout/game_state.h"
#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

class GameManage15 : public Component {
 public:
  static GameManage15* Instance() { return instance_; }

  // new state, old state. Process-wide; raised only when someone listens.
  inline static Event<GameStat15, GameStat15> GameStateChanged;
  // Set by a restart; the next scene start clears it and goes straight into play.
  inline static bool isRestart = false;
  // Games ended since the app started.
  inline static int gameCount = 0;

  int targetFrameRate = 30;

  GameStat15 GameState() const { return gameState_; }
  void SetGameState(GameStat15 state);

  void PrepareGame();
  void StartGame();
  void GameOver();
  // Time back to normal, the restart flag set, and the scene loaded again after `delaySeconds`.
  void RestartGame(float delaySeconds);

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Sequence reloadAfter(float seconds);

  inline static GameManage15* instance_ = nullptr;
  GameStat15 gameState_ = GameStat15::Prepare;
  Subscription died_;
};

}  // namespace zv::games::spinbreakout
