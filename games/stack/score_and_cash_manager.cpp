#include "games/stack/score_and_cash_manager.h"

#include "games/stack/game_manager6.h"
#include "games/stack/player_data.h"
#include "games/stack/ui_manager6.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {

void ScoreAndCashManager::start() {
  // Subscribed at start, after the other components: the score is reset and the run settled
  // once the rest of the scene has reacted.
  if (auto* game = GameManager6::Instance()) {
    events_.add(game->GameStarted.scoped([this] { ResetScore(); }));
    events_.add(game->GameOver.scoped([this] { GameOver(); }));
  }
}

void ScoreAndCashManager::onDestroy() {
  events_.clear();
  // Leaving the scene (or the app quitting) before the delayed save has run must not lose it.
  if (pendingSave_) {
    pendingSave_ = {};
    SaveData();
  }
  forgetInstance(this);
}

void ScoreAndCashManager::UpdateScore() {
  currentScore += scoreUnit;
  if (cashUpdateFrequency != 0 && currentScore % cashUpdateFrequency == 0) currentCash += 1;
  if (auto* ui = UIManager6::Instance()) ui->UpdateHudData(currentScore, int(currentCash));
}

void ScoreAndCashManager::ResetScore() {
  if (PrefsStore::instance().getInt(kContinueKey, 0) == 0) currentScore = 0;
  currentCash = 0;
  if (auto* ui = UIManager6::Instance()) ui->UpdateHudData(currentScore, int(currentCash));
}

void ScoreAndCashManager::GameOver() {
  PrefsStore& prefs = PrefsStore::instance();
  if (devam) devam->setActive(prefs.getInt(kContinueKey, 0) == 0);
  bool changed = false;
  const bool newBest = currentScore > prefs.getInt(kBestScoreKey, 0);
  if (newBest) {
    prefs.setInt(kBestScoreKey, currentScore);
    changed = true;
  }
  if (currentCash > 0) {
    PlayerDataHandler::Instance().cash += currentCash;
    changed = true;
  }
  if (changed) {
    // Saved at once, so a player who leaves during the game-over screen keeps the cash; the
    // screen's delayed save still follows.
    SaveData();
    if (pendingSave_) stopSequence(pendingSave_);
    pendingSave_ = startSequence(saveLater(kGameOverSaveDelay));
  }
  if (auto* ui = UIManager6::Instance()) {
    ui->ShowNewBest(newBest);
    ui->UpdateGameOverData(currentScore, prefs.getInt(kBestScoreKey, 0), int(PlayerDataHandler::Instance().cash));
  }
}

Sequence ScoreAndCashManager::saveLater(float seconds) {
  co_await WaitSeconds{seconds};
  pendingSave_ = {};
  SaveData();
}

void ScoreAndCashManager::SaveData() { PlayerDataHandler::SaveData(); }

void ScoreAndCashManager::score_sifirlama() { PrefsStore::instance().setInt(kContinueKey, 1); }
void ScoreAndCashManager::temizle() { PrefsStore::instance().setInt(kContinueKey, 0); }

}  // namespace zv::games::stack
