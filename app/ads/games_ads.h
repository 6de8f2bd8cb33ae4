// `games_ads`, on the object "games_ads" that the app adds to every game scene: the game's banner
// at its position (by "which_game"), the interstitial and the rewarded video the game asks for,
// and the way back to the hub. Games reach it only through the ports of platform/ads.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::app {

class games_ads : public Component, public GameAdsPort, public HubReturnPort {
 public:
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  std::array<BannerPosition, 8> banners = {BannerPosition::Top,    BannerPosition::Bottom, BannerPosition::Bottom,
                                           BannerPosition::Bottom, BannerPosition::Bottom, BannerPosition::Bottom,
                                           BannerPosition::Bottom, BannerPosition::Top};

  std::unique_ptr<ads::InterstitialAd> reklamObjesi;
  std::unique_ptr<ads::BannerAd> reklamObjesi_banner;
  ads::RewardedAd* reklamObjesi_odullu = nullptr;

  void start() override;
  void update() override;
  void onDestroy() override;

  void banner_ac(BannerPosition position) override;
  void banner_kapat() override;
  void reklam_goster_tam_ekran() override;
  void reklam_goster_odullu() override;
  void goto_menu() override;
  void YeniReklamAl();
  void YeniReklamAl_odullu();

  static void registerOperations();

 private:
  Subscription rewardedClosed_;
  Subscription interstitialClosed_;
  bool replaceInterstitial_ = false;
};

}  // namespace zv::app
