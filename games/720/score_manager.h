// 720's score keeper: the run's score, the best score stored under "720", and the advert every
// 50 points.
//
// The advert rule runs on every change: a score that lands on a multiple of 50 other than the one
// that asked last (`gecici`) asks "games_ads" for a full-screen advert. A jump of 3 can step over
// a multiple without asking, and setting the score back to 0 after a run that asked at 50 asks
// once more, since 0 is a multiple of 50 too.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace zv::ui {
class Text;
}

namespace zv::games::run720 {

class ScoreManager9 : public Component {
 public:
  int currentScore = 0;
  int highScore = 0;
  int gecici = 0;  // the score at which the last advert was asked for

  // The four labels, set by the scene: score and best during play, and on the game-over screen.
  ui::Text* scoreText = nullptr;
  ui::Text* highScoreText = nullptr;
  ui::Text* gameOverScoreText = nullptr;
  ui::Text* gameOverHighScoreText = nullptr;
  // The game-over card's badge for a run that beat the best.
  GameObject* newBestBadge = nullptr;
  // Set at game over: this run beat the best it started with.
  bool newBest = false;
  // The main menu's line with the best score (shown with the others).
  ui::Text* menuHighScoreText = nullptr;
  // What stands before the best score on the play screen and the menu ("BEST ").
  std::string bestPrefix = "BEST ";

  void UpdateScore(int value);
  // Puts the score at `value` and runs the advert rule (a new run: 0).
  void SetScore(int value);
  // At game over: takes a higher score as the best, stores the best (changed or not) and shows
  // the run's score and the best on the game-over screen. A run that beat the best gets its
  // moment: the badge pops in and the best rolls up from the old value.
  void GameOverScores();

  void start() override;

 private:
  void afterChange();
  void showScore(bool pulse);
  void showBest();
};

}  // namespace zv::games::run720
