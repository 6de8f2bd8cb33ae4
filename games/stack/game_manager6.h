// The block game's events and the scene's hooks on them. The home, play and restart controls call
// InitGame / StartGame / EndGame; the components of the scene subscribe to the events, and the
// three hook lists let scene objects react without code (the game attaches nothing to them).
#pragma once

#include "games/stack/lazy_singleton.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {

inline constexpr int kTargetFrameRate = 300;

class GameManager6 : public Component, public LazySingleton<GameManager6> {
 public:
  Event<> GameInitialized, GameStarted, GameContinued, GameOver;
  // Scene hooks, raised from GameInitialized, GameStarted and GameOver.
  Event<> OnGameIntialized, OnGameStarted, OnGameOver;

  void InitGame();
  void StartGame();
  void EndGame();

  // Maintenance operations for scene buttons.
  void IncreasePlayerCash();
  void DecreasePlayerCash();
  void ClearPlayerData();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  std::uint64_t hooks_[3] = {};
};

}  // namespace zv::games::stack
