// The four copies of the score service. Each writes its game's best contest score under its game
// key ("ShootyClocks", "match3030", "mergechain", "spinbreakout"), which the hub uploads.
#pragma once

#include "games/kit/score_service.h"

namespace zv::tovik {

// Dedeve Zariza: a continued run ("clock_sifirlama" non-zero) keeps its score over Reset.
class ScoreManager final : public ScoreService<ScoreManager> {
 public:
  ScoreManager() : ScoreService(kShootyClocksKit) {}
};

// The block puzzle: "match3030_sifirlama" plays the part of the continue flag.
class ScoreManager5 final : public ScoreService<ScoreManager5> {
 public:
  ScoreManager5() : ScoreService(kBlockPuzzleKit) {}
  // The main-menu button: a fresh score and no new-best marker; the best stays.
  void sifirla_anamenu_icin() { clearRun(); }
};

// Devur Odode: keeps the running score under "CurrentScore" for new games. (Its adverts by score
// band are paced by the game's ScoreBandAdverts, which follows the score's announcements.)
class ScoreManager12 final : public ScoreService<ScoreManager12> {
 public:
  ScoreManager12() : ScoreService(kMergeChainKit) {}

  // Sets the score outright, then the same announcement and best-score rule as AddScore.
  void UpdateScore(int newScore) { setScoreAndRaise(newScore); }

  int CurrentScore() const;
  void SetCurrentScore(int value);
};

// Dedu Rorizava: every Reset starts from 0.
class ScoreManage15 final : public ScoreService<ScoreManage15> {
 public:
  ScoreManage15() : ScoreService(kSpinBreakoutKit) {}
};

}  // namespace zv::tovik
