#include "platform/ads/internal/game_ads_port.h"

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

}  // namespace zv
