// The game's screens and their buttons: the start screen (title, Play, the characters and hub
// controls), the play screen (score, best, pause), the resume layer of a pause, the game-over
// card and the character selection. It follows the game state; the score, best and coin texts
// follow the services every frame. The game is silent, so its sound and settings operations do
// nothing.
#pragma once

#include "games/spinbreakout/game_state.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Text;
}  // namespace zv::ui

namespace zv::games::spinbreakout {

class UIManage15 : public Component {
 public:
  static UIManage15* Instance() { return instance_; }
  // How long after the death the game-over screen comes.
  static constexpr float kGameOverDelay = 1;
  static constexpr float kRestartDelay = 0.2f;

  // --- scene references ---
  GameObject* mainScreen = nullptr;
  GameObject* selectionScreen = nullptr;  // the character screen's root
  GameObject* header = nullptr;
  GameObject* title = nullptr;
  GameObject* menuButtons = nullptr;  // hub control, characters button, coin balance
  GameObject* menuCoins = nullptr;    // the start screen's spinning coins by the characters button
  GameObject* launchHint = nullptr;   // "Tap to launch" until the ball flies
  GameObject* gameOverPanel = nullptr;
  GameObject* newBestBadge = nullptr;
  GameObject* resumeLayer = nullptr;
  ui::Text* scoreText = nullptr;
  ui::Text* bestScoreText = nullptr;
  ui::Text* coinText = nullptr;
  ui::Text* finalScoreText = nullptr;
  ui::Text* finalBestText = nullptr;
  ui::Button* playButton = nullptr;
  ui::Button* restartButton = nullptr;
  ui::Button* pauseButton = nullptr;

  // --- operations the controls are bound to ---
  void StartGame();
  void RestartGame();
  void PauseHandler();
  void ResumeHandler();
  void EndGame();
  void ShowCharacterSelectionScene();
  void CloseCharacterSelectionScene();
  // The round hub control: back to the hub through "games_ads".
  void GoToHub();
  // Silent game: these do nothing.
  void ShowSettingsUI() {}
  void HideSettingsUI() {}
  void ToggleSound() {}
  void ToggleMusic() {}
  void ButtonClickSound() {}
  void UpdateMuteButtons() {}
  void UpdateMusicButtons() {}

  bool isPaused() const;

  void awake() override;
  void onDestroy() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  void OnGameStateChanged(GameStat15 state);
  void showStartScreen();
  void showPlayScreen();
  void refreshTexts();
  void showCoins(bool shown);
  void onBack();
  Sequence showGameOverAfter(float seconds);

  inline static UIManage15* instance_ = nullptr;
  Subscription state_, score_, back_, died_;
  SequenceHandle gameOver_;
};

}  // namespace zv::games::spinbreakout
