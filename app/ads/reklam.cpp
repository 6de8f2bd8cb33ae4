#include "app/ads/reklam.h"

#include "app/rewards/spin.h"
#include "app/shell/hub_objects.h"
#include "platform/engine/engine.h"

namespace zv::app {

bool adFree() { return PrefsStore::instance().getInt("haftalikad") == 1; }

void reklam::registerOperations() {
  Operations::add("reklam", "banner_ac", &reklam::banner_ac);
  Operations::add("reklam", "banner_kapat", &reklam::banner_kapat);
  Operations::add("reklam", "banner_ac_alt", &reklam::banner_ac_alt);
  Operations::add("reklam", "banner_kapat_alt", &reklam::banner_kapat_alt);
  Operations::add("reklam", "reklam_goster_tam_ekran", &reklam::reklam_goster_tam_ekran);
  Operations::add("reklam", "reklam_goster_odullu_oyunagiris", &reklam::reklam_goster_odullu_oyunagiris);
  Operations::add("reklam", "YeniReklamAl", &reklam::YeniReklamAl);
  Operations::add("reklam", "YeniReklamAl_odullu_giris", &reklam::YeniReklamAl_odullu_giris);
}

void reklam::start() {
  auto& service = ads::service();
  service.initialize();
  reklamObjesi_odullu_oyungiris = &service.rewardedVideo();
  reklamObjesi_odullu_oyungiris->setUnit(rewardedUnit);
  rewardedClosed_ = reklamObjesi_odullu_oyungiris->closed.scoped([this] { YeniReklamAl_odullu_giris(); });
  YeniReklamAl_odullu_giris();
  YeniReklamAl();
}

void reklam::update() {
  // The closed interstitial is replaced here, not inside its own closed event.
  if (!replaceInterstitial_) return;
  replaceInterstitial_ = false;
  YeniReklamAl();
}

void reklam::onDestroy() {
  rewardedClosed_.reset();
  interstitialClosed_.reset();
  reklamObjesi_banner.reset();
  reklamObjesi_banner_alt.reset();
  reklamObjesi.reset();
}

void reklam::banner_ac() {
  if (!reklamObjesi_banner) {
    reklamObjesi_banner = ads::service().createBanner(
        {bannerUnit, "reklamObjesi_banner", ads::kFullWidth, 650, ads::AdPosition::Center});
    reklamObjesi_banner->load();
  }
  reklamObjesi_banner->show();
}

void reklam::banner_kapat() {
  if (reklamObjesi_banner) reklamObjesi_banner->hide();
}

void reklam::banner_ac_alt() {
  if (adFree()) return;
  if (!reklamObjesi_banner_alt) {
    reklamObjesi_banner_alt = ads::service().createBanner(
        {bannerUnit, "reklamObjesi_banner_alt", ads::kFullWidth, 60, ads::AdPosition::Bottom});
    reklamObjesi_banner_alt->load();
  }
  reklamObjesi_banner_alt->show();
}

void reklam::banner_kapat_alt() {
  const bool leaderboardShowing = leaderboard_panel && leaderboard_panel->activeInHierarchy();
  if (reklamObjesi_banner_alt && !leaderboardShowing && !adFree()) reklamObjesi_banner_alt->hide();
}

void reklam::reklam_goster_tam_ekran() {
  log::info("reklam_goster_tam_ekran");
  if (!adFree() && reklamObjesi && reklamObjesi->isLoaded()) reklamObjesi->show();
}

void reklam::reklam_goster_odullu_oyunagiris() {
  if (auto* prize = gameObject().getComponent<spin>()) prize->hangi_odul = kRewardForGameEntry;
  if (!adFree() && reklamObjesi_odullu_oyungiris) reklamObjesi_odullu_oyungiris->show();
}

void reklam::YeniReklamAl() {
  interstitialClosed_.reset();
  reklamObjesi = ads::service().createInterstitial(interstitialUnit);
  interstitialClosed_ = reklamObjesi->closed.scoped([this] { replaceInterstitial_ = true; });
  reklamObjesi->load();
}

void reklam::YeniReklamAl_odullu_giris() {
  if (reklamObjesi_odullu_oyungiris && !reklamObjesi_odullu_oyungiris->isLoaded() &&
      !reklamObjesi_odullu_oyungiris->isShowing())
    reklamObjesi_odullu_oyungiris->load();
}

}  // namespace zv::app
