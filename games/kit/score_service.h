// The score service as a scene component: a persistent singleton per copy with that copy's own
// process-wide events. A copy is a thin subclass naming its traits (see score_managers.h).
#pragma once

#include "games/kit/kit_singleton.h"
#include "games/kit/score_keeper.h"

namespace zv::tovik {

template <class Self>
class ScoreService : public KitSingleton<Self>, public ScoreKeeper {
 public:
  // Process-wide for the copy; each starts with one empty handler.
  inline static PrimedEvent<int> ScoreUpdated;
  inline static PrimedEvent<int> HighscoreUpdated;

  void start() override { Reset(); }

 protected:
  explicit ScoreService(const KitCopy& copy) : ScoreKeeper(copy, ScoreUpdated, HighscoreUpdated) {}
  ScoreService(const ScoreService& other) : KitSingleton<Self>(other), ScoreKeeper(other) {}
};

}  // namespace zv::tovik
