/*
 * Keeps a run's score and its best; score changes pass through setScoreAndRaise.
 */
#include "games/kit/score_keeper.h"

namespace zv::tovik {

void ScoreKeeper::AddScore(int amount) { setScoreAndRaise(saturatingAdd(score_, amount)); }

void ScoreKeeper::setScoreAndRaise(int newScore) {
  score_ = newScore;
  // Handlers already see the new Score(), but HighScore() and the marker are updated only
  // afterwards.
  scoreUpdated_->raise(score_);
  applyBestRule();
}

void ScoreKeeper::applyBestRule() {
  // Strictly greater: with a best of 100, reaching 100 clears the marker and 101 sets it.
  if (score_ > highScore_) {
    UpdateHighScore(score_);
    hasNewHighScore_ = true;
  } else {
    hasNewHighScore_ = false;
  }
}

void ScoreKeeper::UpdateHighScore(int newHighScore) {
  if (newHighScore <= highScore_) return;
  highScore_ = newHighScore;
  appPrefs().setInt(copy_->bestScoreKey, highScore_);
  highscoreUpdated_->raise(highScore_);
}

void ScoreKeeper::Reset() {
  const bool continued = !copy_->continueFlagKey.empty() && appPrefs().getInt(copy_->continueFlagKey, 0) != 0;
  if (!continued) score_ = 0;
  highScore_ = appPrefs().getInt(copy_->bestScoreKey, 0);
  hasNewHighScore_ = false;
}

void ScoreKeeper::clearRun() {
  score_ = 0;
  hasNewHighScore_ = false;
}

}  // namespace zv::tovik
