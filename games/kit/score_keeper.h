// The score service's rules, shared by every copy: the run's score, the best score mirrored from
// the game key, and the new-best marker. The best score is written only through UpdateHighScore, so
// the stored value for a game key never goes down while a game runs (the hub's score contract).
#pragma once

#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

class ScoreKeeper {
 public:
  virtual ~ScoreKeeper() = default;

  int Score() const { return score_; }
  int HighScore() const { return highScore_; }
  bool HasNewHighScore() const { return hasNewHighScore_; }

  // Adds to the score, announces it, then raises the best when beaten (the marker says whether).
  void AddScore(int amount);
  // Only a higher value changes the best: it is stored under the game key at once and announced.
  void UpdateHighScore(int newHighScore);
  // A new run: the score is cleared unless the copy's continue flag is set, the best is read back
  // from the game key (the hub may have changed it) and the marker is cleared. Nothing is raised.
  void Reset();

  const KitCopy& copy() const { return *copy_; }

 protected:
  ScoreKeeper(const KitCopy& copy, Event<int>& scoreUpdated, Event<int>& highscoreUpdated)
      : copy_(&copy), scoreUpdated_(&scoreUpdated), highscoreUpdated_(&highscoreUpdated) {}
  ScoreKeeper(const ScoreKeeper&) = default;
  ScoreKeeper& operator=(const ScoreKeeper&) = delete;

  // Sets the score, announces it and applies the best-score rule (copy 12's UpdateScore).
  void setScoreAndRaise(int newScore);
  // Clears the run without touching the best (copy 5's main-menu operation).
  void clearRun();

 private:
  void applyBestRule();

  const KitCopy* copy_;
  Event<int>* scoreUpdated_;
  Event<int>* highscoreUpdated_;
  int score_ = 0;
  int highScore_ = 0;
  bool hasNewHighScore_ = false;
};

}  // namespace zv::tovik
