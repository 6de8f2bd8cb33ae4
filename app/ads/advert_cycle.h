// The full-screen advert cycle that the hub's `reklam` and the games' `games_ads` share: start the
// advertising service, keep the app's one rewarded video loaded (reloaded whenever it closes),
// keep an interstitial loaded and replace it after it closes, and show it only when the ad-free
// flag is off and it has loaded. Each component adds its own banners and what it does when a
// full-screen advert opens or closes.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"

namespace zv::app {

// The ad-free flag of the preferences store ("haftalikad" = 1).
bool adFree();

class AdvertCycle : public Component {
 public:
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  std::unique_ptr<ads::InterstitialAd> reklamObjesi;  // the interstitial

  void update() override;
  void onDestroy() override;

  void reklam_goster_tam_ekran();  // shows the interstitial
  void YeniReklamAl();             // replaces the interstitial by a freshly loading one

 protected:
  // Starts the service and the cycle; returns the shared rewarded video.
  ads::RewardedAd& startCycle();
  // Requests the shared video unless it is loaded or on screen.
  void loadRewarded();
  ads::RewardedAd* sharedRewarded() const { return rewarded_; }

  // A full-screen advert of the cycle (either kind) came up or went.
  virtual void fullScreenOpened() {}
  virtual void fullScreenClosed() {}

 private:
  ads::RewardedAd* rewarded_ = nullptr;
  Subscription rewardedOpened_, rewardedClosed_;
  Subscription interstitialOpened_, interstitialClosed_;
  bool replaceInterstitial_ = false;
};

}  // namespace zv::app
