// `reklam`, on the hub's "ayarlar" object: the hub's adverts. A large centre banner accompanies
// every loading panel, a bottom banner sits under the leaderboard, profile and daily-reward
// panels, an interstitial on demand, and the game-entry video before each free game. The ad-free
// flag ("haftalikad") switches off all but the centre banner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/ads/advert_cycle.h"
#include "platform/ads/ads.h"

namespace zv::app {

class reklam : public AdvertCycle {
 public:
  GameObject* leaderboard_panel = nullptr;  // the bottom banner sits under it
  // Handed over when the scene is built: marks the shared rewarded video as the game-entry one
  // (`spin`'s `hangi_odul` = 2), so finishing it pays no spin prize.
  std::function<void()> markGameEntryVideo;
  // The other panels the bottom banner sits under; it goes when the last of them has closed.
  GameObject* profile_panel = nullptr;
  GameObject* gunluk_odul_panel = nullptr;

  std::unique_ptr<ads::BannerAd> reklamObjesi_banner;      // centre
  std::unique_ptr<ads::BannerAd> reklamObjesi_banner_alt;  // bottom
  ads::RewardedAd* reklamObjesi_odullu_oyungiris = nullptr;

  void start() override;
  void update() override;
  void onDestroy() override;

  void banner_ac();         // the centre banner
  void banner_kapat();
  void banner_ac_alt();     // the bottom banner
  void banner_kapat_alt();
  void reklam_goster_odullu_oyunagiris();  // the game-entry video
  void YeniReklamAl_odullu_giris();        // loads the next rewarded video

  static void registerOperations();

 private:
  bool bottomHostShown_ = false;
};

}  // namespace zv::app
