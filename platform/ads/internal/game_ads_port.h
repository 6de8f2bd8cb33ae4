// How a mini-game reaches the hub without knowing it: the hub adds an object named "games_ads" to
// every game scene, carrying a component that implements these two ports. Games find it by name
// and call through the port; a scene run on its own (a test) simply has no such object.
#pragma once

#include <string_view>

#include "platform/engine/internal/component.h"

namespace zv {

class World;

enum class BannerPosition { Top, Bottom };

// The game's adverts: its banner, full-screen adverts at the moments the game chooses, and the
// shared rewarded video.
class GameAdsPort {
 public:
  virtual ~GameAdsPort() = default;
  virtual void banner_ac(BannerPosition position) = 0;
  virtual void banner_kapat() = 0;
  virtual void reklam_goster_tam_ekran() = 0;
  virtual void reklam_goster_odullu() = 0;
};

// The way back: the game's hub-return control.
class HubReturnPort {
 public:
  virtual ~HubReturnPort() = default;
  virtual void goto_menu() = 0;
};

inline constexpr std::string_view kGameAdsObjectName = "games_ads";

// The ports of the scene's "games_ads" object; null when the scene has none.
GameAdsPort* findGameAds(World& world);
HubReturnPort* findHubReturn(World& world);

}  // namespace zv
