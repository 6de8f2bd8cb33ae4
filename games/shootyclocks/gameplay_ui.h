// The play scene's HUD and end screens: score and best (Endless), level number, star countdown
// and star (Quest), the game-over and level-complete cards, the retry of the last shot, the next
// level, the continue flag and the way back to the menu or the hub.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::games::shootyclocks {

inline constexpr std::string_view kMenuSceneName = "FirstScene";
inline constexpr std::string_view kGameSceneName = "GameScene";
inline constexpr std::string_view kEditorSceneName = "LevelEditor";
inline constexpr std::string_view kContinueFlagKey = "clock_sifirlama";

class GameplayUI : public Component {
 public:
  // The star countdown.
  float getStarTime = 0;
  bool stopCountTime = false;
  bool checked = false;  // the end of the run has been shown

  GameObject* shootButton = nullptr;
  GameObject* retryButton = nullptr;
  GameObject* continueButton = nullptr;
  GameObject* nextButton = nullptr;
  GameObject* homeButton = nullptr;
  GameObject* endCard = nullptr;
  GameObject* starImage = nullptr;
  GameObject* crown = nullptr;
  GameObject* sharePanel = nullptr;
  GameObject* newBestBadge = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* pauseButton = nullptr;
  ui::Text* scoreText = nullptr;
  ui::Text* bestScoreText = nullptr;
  ui::Text* levelText = nullptr;
  ui::Text* countdownText = nullptr;
  ui::Text* finalScoreLabel = nullptr;
  ui::Text* finalScoreText = nullptr;
  ui::Text* finalBestText = nullptr;
  ui::Text* earnedStar = nullptr;
  GameObject* finalBestRow = nullptr;
  ui::Text* randomText = nullptr;
  ui::Text* levelCompleteText = nullptr;
  ui::Text* resultText = nullptr;  // the editor's PASSED / FAILED line

  static GameplayUI* Instance() { return instance_; }
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onDisable() override;

  void RetryLastShoot();
  void HandleNextButton();
  void HandleRetryButton();
  void HandleBackButton();
  void HandleHomeButton();
  void score_sifirlama();
  void temizle();
  // The continue control: keeps the run's score and takes the last shot again.
  void HandleContinueButton();
  // The pause panel: the board stands still (time scale 0) until Resume or a way out.
  void HandlePauseButton();
  void HandleResumeButton();

  // "9.99" .. "9.0": the countdown text for a whole-second counter and the fraction of its second.
  static std::string countdownLabel(int counter, float elapsed);

 private:
  bool editor() const;
  void backKey();
  void showRunEnd();
  void startCountdown();
  Sequence countdown();
  SequenceHandle countdown_{};
  int bestAtStart_ = 0;  // the best before this run, for the new-best badge
  int shownScore_ = 0, shownBest_ = -1;  // what the counters showed last frame
  static inline GameplayUI* instance_ = nullptr;
};

}  // namespace zv::games::shootyclocks
