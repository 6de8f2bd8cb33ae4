#include "games/kit/score_managers.h"

namespace zv::tovik {

int ScoreManager12::CurrentScore() const { return appPrefs().getInt(kCurrentScoreKey, 0); }

void ScoreManager12::SetCurrentScore(int newValue) { appPrefs().setInt(kCurrentScoreKey, newValue); }

}  // namespace zv::tovik
