#include "games/kit/score_managers.h"

#include <string>

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

void ScoreManager12::AddScore(int amount) {
  ScoreKeeper::AddScore(amount);
  askForAdvertOnNewBand();
}

void ScoreManager12::askForAdvertOnNewBand() {
  value = Score() / kAdvertBand;
  if (Score() < kAdvertBand || value == gecici) return;
  log::info(std::to_string(value) + " : new value");
  if (GameAdsPort* ads = findGameAds(world())) {
    ads->reklam_goster_tam_ekran();
    log::info("reklam_goster_tam_ekran");
  } else {
    // A scene run without the hub (a test, the editor) has no advert object; play goes on.
    log::info("games_ads not found: no full-screen advert");
  }
  gecici = value;
}

int ScoreManager12::CurrentScore() const { return appPrefs().getInt(kCurrentScoreKey, 0); }

void ScoreManager12::SetCurrentScore(int newValue) { appPrefs().setInt(kCurrentScoreKey, newValue); }

}  // namespace zv::tovik
