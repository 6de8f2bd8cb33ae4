/*
 * Runs the two kinds of full-screen advert on events from the advertising service. startCycle
 * comes first: it sets rewarded_ and hooks both adverts to fullScreenOpened and fullScreenClosed.
 * After a close, the rewarded video is requested again at once, while the interstitial only raises
 * replaceInterstitial_ and is swapped in a later update.
 */
#include "app/ads/advert_cycle.h"

#include "platform/engine/engine.h"

namespace zv::app {

bool adFree() { return PrefsStore::instance().getInt("haftalikad") == 1; }

ads::RewardedAd& AdvertCycle::startCycle() {
  auto& service = ads::service();
  service.initialize();
  rewarded_ = &service.rewardedVideo();
  rewarded_->setUnit(rewardedUnit);
  rewardedOpened_ = rewarded_->opened.scoped([this] { fullScreenOpened(); });
  rewardedClosed_ = rewarded_->closed.scoped([this] {
    fullScreenClosed();
    loadRewarded();
  });
  loadRewarded();
  YeniReklamAl();
  return *rewarded_;
}

void AdvertCycle::update() {
  // The closed interstitial is replaced here, not inside its own closed event.
  if (!replaceInterstitial_) return;
  // Cleared before the call, so one close leads to one replacement.
  replaceInterstitial_ = false;
  YeniReklamAl();
}

void AdvertCycle::onDestroy() {
  rewardedOpened_.reset();
  rewardedClosed_.reset();
  interstitialOpened_.reset();
  interstitialClosed_.reset();
  reklamObjesi.reset();
}

void AdvertCycle::reklam_goster_tam_ekran() {
  log::info("reklam_goster_tam_ekran");
  if (!adFree() && reklamObjesi && reklamObjesi->isLoaded()) reklamObjesi->show();
}

void AdvertCycle::YeniReklamAl() {
  // The old subscriptions go before the assignment below destroys the interstitial whose events
  // they listen to.
  interstitialOpened_.reset();
  interstitialClosed_.reset();
  reklamObjesi = ads::service().createInterstitial(interstitialUnit);
  interstitialOpened_ = reklamObjesi->opened.scoped([this] { fullScreenOpened(); });
  interstitialClosed_ = reklamObjesi->closed.scoped([this] {
    fullScreenClosed();
    replaceInterstitial_ = true;
  });
  reklamObjesi->load();
}

void AdvertCycle::loadRewarded() {
  if (rewarded_ && !rewarded_->isLoaded() && !rewarded_->isShowing()) rewarded_->load();
}

}  // namespace zv::app
