/*
 * Turns calls from the scene into events and passes three of them on to the scene hooks. awake
 * links the hooks before start raises GameInitialized, so the first initialisation reaches them
 * too. The maintenance calls change the one shared player record and save it at once.
 */
#include "games/stack/game_manager6.h"

#include <algorithm>
#include <string>

#include "games/stack/player_data.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {
namespace {

constexpr float kMaintenanceCash = 100;

}  // namespace

void GameManager6::awake() {
  Time::setTargetFrameRate(kTargetFrameRate);
  PlayerDataHandler::Instance();  // the saved record, read once when the scene is made
  hooks_[0] = GameInitialized.subscribe([this] { OnGameIntialized.raise(); });
  hooks_[1] = GameStarted.subscribe([this] { OnGameStarted.raise(); });
  hooks_[2] = GameOver.subscribe([this] { OnGameOver.raise(); });
}

// Raising it from awake could miss components whose own awake, where they subscribe, has not run
// yet.
void GameManager6::start() { InitGame(); }

void GameManager6::onDestroy() {
  // The ids in hooks_ keep the order of awake: initialised, started, over.
  GameInitialized.unsubscribe(hooks_[0]);
  GameStarted.unsubscribe(hooks_[1]);
  GameOver.unsubscribe(hooks_[2]);
  forgetInstance(this);
}

void GameManager6::InitGame() { GameInitialized.raise(); }
void GameManager6::StartGame() { GameStarted.raise(); }
void GameManager6::EndGame() { GameOver.raise(); }

void GameManager6::IncreasePlayerCash() {
  PlayerDataHandler::Instance().cash += kMaintenanceCash;
  PlayerDataHandler::SaveData();
  log::info("player cash increased by " + std::to_string(int(kMaintenanceCash)));
}

void GameManager6::DecreasePlayerCash() {
  // Cash is what the shop spends: it never goes below nothing.
  PlayerData& data = PlayerDataHandler::Instance();
  // With 60 left, taking 100 leaves 0 rather than -40.
  data.cash = std::max(0.0f, data.cash - kMaintenanceCash);
  PlayerDataHandler::SaveData();
  log::info("player cash decreased by " + std::to_string(int(kMaintenanceCash)));
}

void GameManager6::ClearPlayerData() {
  PlayerDataHandler::Clear();
  log::info("player data cleared");
}

}  // namespace zv::games::stack
