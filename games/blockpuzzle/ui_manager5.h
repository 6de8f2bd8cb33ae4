// The block puzzle's screens: the start screen (title, Play, the round menu buttons: hub, settings,
// skins), the game screen (header with the score, the best and the coins, the pause button), the
// pause dialog over the blurred board, the game-over screen with the new-best marker, Continue
// and Play again, and the settings panel. It follows the game states and the score; the buttons
// call the operations below.
#pragma once

#include <cstdint>

#include "games/blockpuzzle/game_state5.h"
#include "platform/engine/engine.h"

namespace zv {
class Animator;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::games::blockpuzzle {

class UIManager5 : public Component {
 public:
  static UIManager5* Instance() { return instance_; }

  // --- scene references ---
  GameObject* mainCanvas = nullptr;
  GameObject* header = nullptr;
  GameObject* title = nullptr;
  GameObject* gameOverTitle = nullptr;
  ui::Text* score = nullptr;
  ui::Text* bestScore = nullptr;
  ui::Text* coinText = nullptr;
  ui::Text* finalScore = nullptr;
  GameObject* newBestScore = nullptr;
  GameObject* playBtn = nullptr;
  GameObject* restartBtn = nullptr;
  GameObject* menuButtons = nullptr;
  GameObject* settingsUI = nullptr;
  GameObject* soundOnBtn = nullptr;
  GameObject* soundOffBtn = nullptr;
  GameObject* musicOnBtn = nullptr;
  GameObject* musicOffBtn = nullptr;
  GameObject* pauseDialog = nullptr;
  GameObject* pauseBtn = nullptr;
  GameObject* backGround = nullptr;
  GameObject* skinScreen = nullptr;  // the unit-skin carousel
  Animator* scoreAnimator = nullptr;  // taken at start from the score text
  Animator* pauseAnimator = nullptr;  // the pause dialog's card, trigger "Pause"
  ui::Text* pauseSoundText = nullptr;  // the pause dialog's switches say On or Off
  ui::Text* pauseMusicText = nullptr;

  // --- operations the controls are bound to ---
  void StartGame();
  void RestartGame();
  void EndGame();
  void OpenPauseDialog();
  void ClosePauseDialog();
  void BackToMainMenu();
  void GoHome();
  void ShowSettingsUI();
  void HideSettingsUI();
  void ToggleSound();
  void ToggleMusic();
  void ButtonClickSound();
  void ShowWatchForCoinsBtn() {}
  void ShowSkins();
  void HideSkins();
  // The round home control: back to the hub (the best score is stored already).
  void GoBackToHub();
  // The continue button: the flag keeps this run's score over the reload.
  void ContinueRun();
  // The game-over screen's main-menu button: a fresh score, the start screen.
  void MainMenu();

  void Reset();
  void ShowStartUI();
  void ShowGameUI();
  void ShowGameOverUI();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void OnGameStateChanged(GameState5 state);
  void refreshTexts();
  void setBlur(bool on);
  void fadeIn(GameObject* panel);
  Sequence gameOverAfter(float seconds);

  inline static UIManager5* instance_ = nullptr;
  std::uint64_t state_ = 0, scoreUpdated_ = 0;
  SequenceHandle gameOver_;
  float shownScore_ = 0;
  int rollFrom_ = 0, rollTo_ = 0;
  float rollAge_ = 1;
};

}  // namespace zv::games::blockpuzzle
