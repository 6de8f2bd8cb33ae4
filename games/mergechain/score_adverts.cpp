/*
 * Passes each announced score to the advert pacing while enabled; a duplicate instance returns
 * early, so it never subscribes and counts no band twice.
 */
#include "games/mergechain/score_adverts.h"

#include "games/kit/score_managers.h"

namespace zv::games::mergechain {

void ScoreAdverts12::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
}

void ScoreAdverts12::onEnable() {
  if (isDuplicate()) return;
  score_ = tovik::ScoreManager12::ScoreUpdated.scoped([this](int score) { pacing.scoreChanged(world(), score); });
}

void ScoreAdverts12::onDisable() { score_.reset(); }

}  // namespace zv::games::mergechain
