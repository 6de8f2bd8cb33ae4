// `reklam`, on the hub's "ayarlar" object: the hub's adverts. A large centre banner accompanies
// every loading panel, a bottom banner sits under the leaderboard, profile and daily-reward
// panels, an interstitial on demand, and the game-entry video before each free game. The ad-free
// flag ("haftalikad") switches off all but the centre banner.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::app {

class reklam : public Component {
 public:
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  GameObject* leaderboard_panel = nullptr;

  std::unique_ptr<ads::InterstitialAd> reklamObjesi;
  std::unique_ptr<ads::BannerAd> reklamObjesi_banner;      // centre
  std::unique_ptr<ads::BannerAd> reklamObjesi_banner_alt;  // bottom
  ads::RewardedAd* reklamObjesi_odullu_oyungiris = nullptr;

  void start() override;
  void update() override;
  void onDestroy() override;

  void banner_ac();
  void banner_kapat();
  void banner_ac_alt();
  void banner_kapat_alt();
  void reklam_goster_tam_ekran();
  void reklam_goster_odullu_oyunagiris();
  void YeniReklamAl();
  void YeniReklamAl_odullu_giris();

  static void registerOperations();

 private:
  Subscription rewardedClosed_;
  Subscription interstitialClosed_;
  bool replaceInterstitial_ = false;
};

// The ad-free flag of the preferences store.
bool adFree();

}  // namespace zv::app
