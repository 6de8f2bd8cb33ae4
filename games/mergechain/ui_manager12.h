// The game's screens: the header (score, best, max number, best max number), the start screen
// with Play, the game-over card with the new-best badge and Restart, the power-up group with its
// balance and the notification board, the in-game settings with the sound and music switches and
// New Game, and the round home control. It follows the game state and the services' events; the
// buttons call the operations below. One instance: the first wins.
#pragma once

#include <optional>
#include <string>

#include "games/mergechain/powerup_rules.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace zv::ui

namespace zv::games::mergechain {

enum class GameState12;

class UIManager12 : public Singleton<UIManager12> {
 public:
  inline static Event<> BackToMenu;
  inline static Event<> ShowMenuInGame;
  inline static Event<> HideMenuInGame;
  inline static Event<> RenewGameEvent;

  // --- scene references ---
  GameObject* mainCanvas = nullptr;
  GameObject* header = nullptr;
  GameObject* title = nullptr;
  GameObject* energyToken = nullptr;  // the start screen's spinning energy token (a world object)
  ui::Text* scoreText = nullptr;
  ui::Text* bestScoreText = nullptr;
  ui::Text* maxNumberText = nullptr;
  ui::Text* bestMaxNumberText = nullptr;
  ui::Image* maxNumberTile = nullptr;      // the max number's tile, in its value's colour
  ui::Image* bestMaxNumberTile = nullptr;
  GameObject* newBestBadge = nullptr;
  GameObject* gameOverPanel = nullptr;
  ui::Text* finalScoreText = nullptr;
  ui::Text* gameOverReasonText = nullptr;  // why the game ended: no chain left, or ended by hand
  ui::Button* playButton = nullptr;
  ui::Text* playButtonLabel = nullptr;  // "Play", or "Continue" when a saved game goes on
  ui::Button* restartButton = nullptr;
  ui::Button* homeButton = nullptr;
  ui::Button* settingsButton = nullptr;
  // Sound and music: the start screen's round buttons and the settings panel's switches.
  ui::Button* menuSoundButton = nullptr;
  ui::Button* menuMusicButton = nullptr;
  GameObject* menuSoundOff = nullptr;  // the strike over each round button while it is off
  GameObject* menuMusicOff = nullptr;
  ui::Toggle* soundToggle = nullptr;
  ui::Toggle* musicToggle = nullptr;
  GameObject* settingsPanel = nullptr;
  // The power-ups.
  GameObject* powerUpGroup = nullptr;
  ui::Button* destroyButton = nullptr;
  ui::Button* swapButton = nullptr;
  ui::Button* scrambleButton = nullptr;
  ui::Text* powerUpBalanceText = nullptr;
  Color powerUpNormalColor;
  Color powerUpHighlightColor;
  Color disabledColor;
  GameObject* notificationBoard = nullptr;
  GameObject* scrambleNotice = nullptr;
  GameObject* swapNotice = nullptr;
  GameObject* destroyNotice = nullptr;
  GameObject* notEnoughEnergyNotice = nullptr;
  bool isPressedSettingBtn = false;  // the in-game settings are open

  // --- operations the controls are bound to ---
  void PlayGame();
  void EndGame();
  void RestartGame();
  void NewGame();
  void DestroyPowerUp();
  void SwapPowerUp();
  void ScramblePowerUp();
  void ToggleSettingMenu();
  // Back to the hub (the home controls and the back key). A game in play stays saved as it is,
  // so the next visit continues it.
  void GoBackToMenu();
  void ToggleSound();
  void ToggleMusic();

  void ShowNotice(GameObject* notice);
  void HideNotificationBoard();

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  void OnGameStateChanged(GameState12 state);
  void pressPowerUp(PowerupType type, GameObject* notice);
  void refreshTexts();
  void prepareStartScreen();
  void refreshPowerUps();
  void refreshSoundButtons();
  std::string valueText(int id) const;
  Color valueColor(int id) const;
  void showPanel(GameObject* panel);
  Sequence showGameOverAfter(float seconds);
  Sequence openSettingsAfter(float seconds);
  Sequence hideNoticeAfter(float seconds, GameObject* notice);

  Subscription stateChanged_, score_, best_, maxNumber_, highMax_, balance_, powerup_, back_;
  SequenceHandle gameOver_, settings_, notice_;
  // The score as the counter shows it while it rolls: whole points, as the score itself is.
  int shownScore_ = 0;
  int rollFrom_ = 0, rollTo_ = 0;
  float rollAge_ = 1;
  // The start screen of a saved game shows that game's score (the keeper holds 0 until it goes on).
  std::optional<int> savedScore_;
  int savedMaxId_ = 0;  // and the highest tile of its board
  bool endedByHand_ = false;  // End game, not a dead board, ended this game
};

}  // namespace zv::games::mergechain
