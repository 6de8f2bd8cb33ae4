/*
 * Counts the run's points, keeps the best score and writes both to whichever labels are set.
 * UpdateScore and SetScore end in the same advert check, while the best moves only in
 * GameOverScores. That compares with the best in memory, so start must have loaded it first.
 */
#include "games/720/score_manager.h"

#include <cmath>

#include "games/720/scenes.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::run720 {

void ScoreManager9::start() {
  auto& prefs = PrefsStore::instance();
  highScore = prefs.getInt(kBestScoreKey, 0);
  // Writes the value straight back, so the key exists even before the first finished run.
  prefs.setInt(kBestScoreKey, highScore);
  showBest();
  currentScore = 0;
  showScore(false);
}

void ScoreManager9::UpdateScore(int value) {
  currentScore += value;
  showScore(true);
  afterChange();
}

void ScoreManager9::SetScore(int value) {
  currentScore = value;
  showScore(false);
  afterChange();
}

void ScoreManager9::afterChange() {
  // `gecici` starts at 0, so setting a fresh score to 0 asks for nothing.
  if (currentScore % 50 != 0 || currentScore == gecici) return;
  gecici = currentScore;
  log::info("720: full-screen advert at " + std::to_string(currentScore) + " (reklam_goster_tam_ekran)");
  if (auto* ads = findGameAds(world())) ads->reklam_goster_tam_ekran();
  else log::info("720: no games_ads in the scene; no advert shown");
}

void ScoreManager9::GameOverScores() {
  // Read before the best is overwritten, since the roll below starts from it.
  const int oldBest = highScore;
  // Equalling the best is not a new best.
  newBest = currentScore > highScore;
  if (newBest) highScore = currentScore;
  showBest();
  PrefsStore::instance().setInt(kBestScoreKey, highScore);
  if (gameOverScoreText) gameOverScoreText->setText(std::to_string(currentScore));
  if (gameOverHighScoreText) gameOverHighScoreText->setText(std::to_string(highScore));
  // Set either way, so a badge from an earlier run is hidden again.
  if (newBestBadge) newBestBadge->setActive(newBest);
  if (!newBest) return;
  if (newBestBadge) {
    newBestBadge->transform().setLocalScale({0.6f, 0.6f, 1});
    tween::scaleTo(newBestBadge->transform(), 1.0f, 0.3f).ease(Ease::OutBack);
  }
  if (gameOverHighScoreText) {
    // Whole points from the old best to the new one: the counter rolls, it never shows a fraction.
    ui::Text* best = gameOverHighScoreText;
    const int to = highScore;
    // The old and new best are captured by value because the tween outlives this call. From 40 to
    // 47, halfway gives 40 + lround(3.5) = 44.
    tween::value(best->gameObject(), 0.0f, 1.0f, motion::kCounterSeconds, [best, oldBest, to](float p) {
      best->setText(std::to_string(oldBest + int(std::lround(double(to - oldBest) * double(p)))));
    }).ease(Ease::OutQuad);
    tween::pulse(best->transform(), motion::kCounterPulse, motion::kCounterSeconds);
  }
}

void ScoreManager9::showScore(bool pulse) {
  if (!scoreText) return;
  scoreText->setText(std::to_string(currentScore));
  // A hidden label gets its new text but no pulse.
  if (pulse && scoreText->gameObject().activeInHierarchy())
    tween::pulse(scoreText->transform(), motion::kCounterPulse, motion::kCounterSeconds);
}

void ScoreManager9::showBest() {
  const std::string best = std::to_string(highScore);
  if (highScoreText) highScoreText->setText(bestPrefix + best);
  if (menuHighScoreText) menuHighScoreText->setText(bestPrefix + best);
}

}  // namespace zv::games::run720
