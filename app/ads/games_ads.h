// `games_ads`, on the object "games_ads" that the app adds to every game scene: the game's banner
// at its position (by "which_game"), the interstitial and the rewarded video the game asks for,
// and the way back to the hub. Games reach it only through the ports of platform/ads.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/ads/advert_cycle.h"
#include "app/ads/game_cover.h"
#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::app {

class games_ads : public AdvertCycle, public GameAdsPort, public HubReturnPort {
 public:
  std::array<BannerPosition, 8> banners = {BannerPosition::Top,    BannerPosition::Bottom, BannerPosition::Bottom,
                                           BannerPosition::Bottom, BannerPosition::Bottom, BannerPosition::Bottom,
                                           BannerPosition::Bottom, BannerPosition::Top};

  std::unique_ptr<ads::BannerAd> reklamObjesi_banner;
  ads::RewardedAd* reklamObjesi_odullu = nullptr;

  void start() override;
  void onDestroy() override;

  void banner_ac(BannerPosition position) override;
  void banner_kapat() override;
  void reklam_goster_tam_ekran() override { AdvertCycle::reklam_goster_tam_ekran(); }
  void reklam_goster_odullu() override;
  void goto_menu() override;
  void YeniReklamAl_odullu();  // loads the next rewarded video

  static void registerOperations();

 private:
  // The game stands still under a full-screen advert.
  void fullScreenOpened() override { cover_.cover(); }
  void fullScreenClosed() override { cover_.uncover(); }
  GameCover cover_;
};

}  // namespace zv::app
