// 720's screens and their state: the main menu, the play screen, the pause and game-over
// screens and the shade behind the menus. It holds the state the other components ask, starts a
// run on a press in the menu, pauses with the time scale and carries the home control back to
// the hub.
#pragma once

#include <cstdint>

#include "games/720/game_state.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {

class GameManager9;
class ScoreManager9;

class UIManager9 : public Component {
 public:
  // Scene data.
  GameObject* mainMenu = nullptr;
  GameObject* playScreen = nullptr;
  GameObject* pauseScreen = nullptr;
  GameObject* gameOverScreen = nullptr;
  GameObject* shade = nullptr;
  GameManager9* gameManager = nullptr;
  ScoreManager9* scoreManager = nullptr;

  GameState9 state() const { return gameState_; }

  // --- scene controls ---
  void ShowPauseMenu();
  void HidePauseMenu();
  void ShowMainMenu();
  // The home control: back to the hub through its launcher.
  void GoToHub();

  // --- used by the game manager ---
  void ShowPlayScreen();
  void ShowGameOver();
  // The press of this frame started the run from the menu: it is not also a launch.
  bool pressTakenThisFrame() const;

  void start() override;
  void update() override;

 private:
  void startPlaying();
  void show(GameObject* screen, bool visible, bool animate);

  GameState9 gameState_ = GameState9::MENU;
  bool waitForRelease_ = true;
  std::int64_t pressTakenFrame_ = -1;
};

}  // namespace zv::games::run720
