// The game's states and their flow: Prepare on every scene load (straight on to Playing after a
// restart), Playing from the Play button, GameOver when the board is dead. Restart reloads the
// scene; New Game also asks the board for a fresh deal. The newest instance is the live one.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::mergechain {

enum class GameState12 { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

inline constexpr const char* kIsNewGameKey = "IS_NEW_GAME";

class GameManager12 : public Component {
 public:
  static GameManager12* Instance() { return instance_; }

  inline static Event<GameState12, GameState12> GameStateChanged;  // new, old
  // Kept over scene reloads.
  inline static bool isRestart = false;
  inline static bool resetGame = false;
  inline static int _gameCount = 0;

  int targetFrameRate = 30;
  bool isPaused = false;  // the in-game settings are open

  GameState12 GameState() const { return _gameState; }
  void SetGameState(GameState12 state);

  void PrepareGame();
  void StartGame();
  void GameOver();
  void RestartGame(float delaySeconds);
  void NewGame();

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Sequence restartAfter(float seconds);

  inline static GameManager12* instance_ = nullptr;
  GameState12 _gameState = GameState12::Prepare;
  Subscription gridOver_, backToMenu_, showMenu_, hideMenu_;
};

}  // namespace zv::games::mergechain
