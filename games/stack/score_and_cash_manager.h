// The run's score and cash, and what a run leaves behind: the best under "stacktheblocks" (the
// hub uploads it) and the cash added to the saved player data. Every `cashUpdateFrequency`
// points earn one unit of cash.
#pragma once

#include <vector>

#include "games/stack/lazy_singleton.h"
#include "platform/engine/engine.h"
#include "games/stack/event_links.h"

namespace zv::games::stack {

inline constexpr const char* kBestScoreKey = "stacktheblocks";
inline constexpr const char* kContinueKey = "stacktheblocks_sifirlama";
// The game-over screen's pause before the delayed save.
inline constexpr float kGameOverSaveDelay = 2;

class ScoreAndCashManager : public Component, public LazySingleton<ScoreAndCashManager> {
 public:
  int currentScore = 0;
  float currentCash = 0;
  int scoreUnit = 1;
  int cashUpdateFrequency = 5;
  GameObject* devam = nullptr;  // the continue button

  void UpdateScore();
  void ResetScore();
  void GameOver();
  void SaveData();
  // The continue flag, for the continue flow's buttons.
  void score_sifirlama();
  void temizle();

  bool savePending() const { return static_cast<bool>(pendingSave_); }

  void start() override;
  void onDestroy() override;

 private:
  Sequence saveLater(float seconds);
  SequenceHandle pendingSave_;
  EventLinks events_;
};

}  // namespace zv::games::stack
