// Devur Odode's full-screen adverts: one each time the score enters a new 300-point band. It
// follows the score keeper's announcements and lives as long as the keeper does (one instance,
// kept over scene reloads), so the band of the last advert outlasts a restart as the score
// keeper's best does.
#pragma once

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

class ScoreAdverts12 : public Singleton<ScoreAdverts12> {
 public:
  static constexpr int kAdvertBand = 300;

  ScoreBandAdverts pacing{kAdvertBand};

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  Subscription score_;
};

}  // namespace zv::games::mergechain
