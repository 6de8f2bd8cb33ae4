/*
 * Drives the hub's adverts on top of the shared cycle. The two banners are created and loaded on
 * first use, then only shown and hidden until onDestroy frees them. update compares the three host
 * panels with the previous frame and takes the bottom banner away when the last one closes, so the
 * code that closes a panel need not do it.
 */
#include "app/ads/reklam.h"

#include "platform/engine/engine.h"

namespace zv::app {

void reklam::registerOperations() {
  Operations::add("reklam", "banner_ac", &reklam::banner_ac);
  Operations::add("reklam", "banner_kapat", &reklam::banner_kapat);
  Operations::add("reklam", "banner_ac_alt", &reklam::banner_ac_alt);
  Operations::add("reklam", "banner_kapat_alt", &reklam::banner_kapat_alt);
  Operations::add("reklam", "reklam_goster_tam_ekran", static_cast<void (reklam::*)()>(&reklam::reklam_goster_tam_ekran));
  Operations::add("reklam", "reklam_goster_odullu_oyunagiris", &reklam::reklam_goster_odullu_oyunagiris);
  Operations::add("reklam", "YeniReklamAl", static_cast<void (reklam::*)()>(&reklam::YeniReklamAl));
  Operations::add("reklam", "YeniReklamAl_odullu_giris", &reklam::YeniReklamAl_odullu_giris);
}

void reklam::start() { reklamObjesi_odullu_oyungiris = &startCycle(); }

void reklam::update() {
  // However a panel under the bottom banner was closed (its × included), the banner leaves with
  // the last of them instead of staying on the hub.
  auto shown = [](const GameObject* panel) { return panel && panel->activeInHierarchy(); };
  const bool hostShown = shown(leaderboard_panel) || shown(profile_panel) || shown(gunluk_odul_panel);
  // Only the change from shown to hidden counts: true then false hides the banner once, while
  // false then false does nothing, so a banner opened without a host panel stays.
  if (bottomHostShown_ && !hostShown) banner_kapat_alt();
  bottomHostShown_ = hostShown;
  // The base update must still run, or a closed interstitial would not be replaced.
  AdvertCycle::update();
}

void reklam::onDestroy() {
  AdvertCycle::onDestroy();
  reklamObjesi_banner.reset();
  reklamObjesi_banner_alt.reset();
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
  // A profile closed over the open leaderboard keeps the banner, because the leaderboard still
  // needs it.
  if (reklamObjesi_banner_alt && !leaderboardShowing && !adFree()) reklamObjesi_banner_alt->hide();
}

void reklam::reklam_goster_odullu_oyunagiris() {
  // Marked before showing, so the mark is already in place when the video ends.
  if (markGameEntryVideo) markGameEntryVideo();
  if (!adFree() && reklamObjesi_odullu_oyungiris) reklamObjesi_odullu_oyungiris->show();
}

void reklam::YeniReklamAl_odullu_giris() { loadRewarded(); }

}  // namespace zv::app
