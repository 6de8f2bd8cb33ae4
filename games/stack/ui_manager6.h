// The block game's screens (home, HUD, skins shop, game over, continue, buy pop-up, help) and
// the texts on them. It follows the game events: home on GameInitialized, HUD on GameStarted,
// game over on GameOver, the continue screen on GameContinued.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

#include "games/stack/lazy_singleton.h"
#include "games/stack/vex_ui_manager.h"
#include "games/stack/event_links.h"

namespace zv::ui {
class Text;
}

namespace zv::games::stack {

class UIManager6 : public VexUIManger, public LazySingleton<UIManager6> {
 public:
  // Scene data.
  ui::Text* scoretext_HUD = nullptr;
  ui::Text* cashtext_HUD = nullptr;
  ui::Text* scoreText_Gameover = nullptr;
  ui::Text* highScoreText_GameOver = nullptr;
  ui::Text* cashText_GameOver = nullptr;
  ui::Text* cashText = nullptr;  // in the shop
  ui::Text* buyPopUpText = nullptr;
  ui::Text* homeBestText = nullptr;
  GameObject* newBestBadge = nullptr;
  GameObject* tapHint = nullptr;  // shown until the run's first point
  // The sound button's two looks, on the home screen and on the pause panel.
  GameObject* soundOnSprite = nullptr;
  GameObject* soundOffSprite = nullptr;
  GameObject* pauseSoundOnSprite = nullptr;
  GameObject* pauseSoundOffSprite = nullptr;

  void OpenHomeScreen();
  void OpenHUDScreen();
  void OpenGameContinueScreen();
  void OpenGameOverScreen();
  void UpdateHudData(int score, int cash);
  void UpdateGameOverData(int score, int highScore, int cash);
  // A new best gets its moment on the game-over screen: the badge, pulsing.
  void ShowNewBest(bool shown);
  void ToggleOpenCostPopUp(bool status, std::string_view text);
  void ToggleSoundSprite(bool on);
  // The round home control: back to the hub through its launcher.
  void GoToHub();
  // Help and its way back.
  void OpenHelp();
  void CloseHelp();
  // The pause panel of a run (the HUD's pause control and the back key): time stops and taps
  // are not taken until the run resumes.
  void PauseGame();
  void ResumeGame();
  bool paused() const { return paused_; }
  // The pause panel's way out of the run to the home screen.
  void QuitToHome();

  void awake() override;
  void update() override;
  void onDestroy() override;

 protected:
  void shown(GameObject& screen) override;

 private:
  void backKey();
  EventLinks events_;
  bool paused_ = false;
};

}  // namespace zv::games::stack
