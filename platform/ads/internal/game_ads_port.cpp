/*
 * Finds the hub's ports by trying a cast on each component of one named scene object, and turns
 * score changes into full-screen advert requests.
 */
#include "platform/ads/internal/game_ads_port.h"

#include <string>

#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"

namespace zv {

namespace {
template <class Port>
Port* portOn(World& world) {
  GameObject* o = world.findByPath("//" + std::string(kGameAdsObjectName));
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (auto* p = dynamic_cast<Port*>(c.get())) return p;
  return nullptr;
}
}  // namespace

GameAdsPort* findGameAds(World& world) { return portOn<GameAdsPort>(world); }
HubReturnPort* findHubReturn(World& world) { return portOn<HubReturnPort>(world); }

void ScoreBandAdverts::scoreChanged(World& world, int score) {
  // With a band size of 10, score 9 gives band 0 and asks for nothing, 10 gives band 1 and asks,
  // 15 is still band 1, and 35 gives band 3 and asks again.
  value = score / bandSize_;
  if (score < bandSize_ || value == gecici) return;
  log::info(std::to_string(value) + " : new value");
  if (GameAdsPort* ads = findGameAds(world)) {
    ads->reklam_goster_tam_ekran();
    log::info("reklam_goster_tam_ekran");
  } else {
    // A scene run without the hub (a test, the editor) has no advert object; play goes on.
    log::info("games_ads not found: no full-screen advert");
  }
  // Recorded even when no port was found, so the same band is not tried again at the next point.
  gecici = value;
}

}  // namespace zv
