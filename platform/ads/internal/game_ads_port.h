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

// Full-screen adverts paced by a game's score: one each time the score enters a band of
// `bandSize` points (from the first full band on) other than the band of the last request. A jump
// over several bands asks once. The pacing belongs to the adverts, not to the score: the game
// hands it each new score and keeps it as long as its score keeper lives (over scene reloads),
// so a band already paid for is not paid for again after a restart.
class ScoreBandAdverts {
 public:
  explicit ScoreBandAdverts(int bandSize) : bandSize_(bandSize) {}

  // The score changed: asks the scene's "games_ads" for a full-screen advert on a new band.
  void scoreChanged(World& world, int score);
  // A game taken up again at this score: the bands it passed had their adverts when reached.
  void continueAt(int score) { gecici = score / bandSize_; }
  int bandSize() const { return bandSize_; }

  int gecici = 0;  // the band of the last request
  int value = 0;   // the band of the current score

 private:
  int bandSize_;
};

// The ports of the scene's "games_ads" object; null when the scene has none.
GameAdsPort* findGameAds(World& world);
HubReturnPort* findHubReturn(World& world);

}  // namespace zv
