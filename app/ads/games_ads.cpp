#include "app/ads/games_ads.h"

#include "app/ads/reklam.h"
#include "app/shell/ayarlar.h"
#include "platform/engine/engine.h"
#include <nlohmann/json.hpp>

namespace zv::app {

namespace {
ads::AdPosition toAdPosition(BannerPosition p) { return p == BannerPosition::Top ? ads::AdPosition::Top : ads::AdPosition::Bottom; }
}  // namespace

void games_ads::registerOperations() {
  Operations::add<games_ads>("games_ads", "banner_ac", [](games_ads& g, const OperationArgs& args) -> OperationResult {
    const std::string where = args.is_array() && !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "";
    if (where != "top" && where != "bottom") throw std::invalid_argument("expects \"top\" or \"bottom\"");
    g.banner_ac(where == "top" ? BannerPosition::Top : BannerPosition::Bottom);
    return std::nullopt;
  });
  Operations::add("games_ads", "banner_kapat", &games_ads::banner_kapat);
  Operations::add("games_ads", "reklam_goster_tam_ekran", &games_ads::reklam_goster_tam_ekran);
  Operations::add("games_ads", "reklam_goster_odullu", &games_ads::reklam_goster_odullu);
  Operations::add("games_ads", "goto_menu", &games_ads::goto_menu);
  Operations::add("games_ads", "YeniReklamAl", &games_ads::YeniReklamAl);
  Operations::add("games_ads", "YeniReklamAl_odullu", &games_ads::YeniReklamAl_odullu);
}

void games_ads::start() {
  auto& service = ads::service();
  service.initialize();
  reklamObjesi_odullu = &service.rewardedVideo();
  reklamObjesi_odullu->setUnit(rewardedUnit);
  rewardedClosed_ = reklamObjesi_odullu->closed.scoped([this] { YeniReklamAl_odullu(); });
  YeniReklamAl_odullu();
  YeniReklamAl();
  if (!adFree()) {
    const int which = PrefsStore::instance().getInt("which_game");
    if (which >= 0 && which < static_cast<int>(banners.size())) banner_ac(banners[static_cast<std::size_t>(which)]);
  }
}

void games_ads::update() {
  if (!replaceInterstitial_) return;
  replaceInterstitial_ = false;
  YeniReklamAl();
}

void games_ads::onDestroy() {
  rewardedClosed_.reset();
  interstitialClosed_.reset();
  reklamObjesi_banner.reset();
  reklamObjesi.reset();
}

void games_ads::banner_ac(BannerPosition position) {
  if (adFree()) return;
  reklamObjesi_banner.reset();
  reklamObjesi_banner =
      ads::service().createBanner({bannerUnit, "reklamObjesi_banner", ads::kFullWidth, 60, toAdPosition(position)});
  reklamObjesi_banner->load();
  reklamObjesi_banner->show();
}

void games_ads::banner_kapat() {
  if (reklamObjesi_banner) reklamObjesi_banner->hide();
}

void games_ads::reklam_goster_tam_ekran() {
  log::info("reklam_goster_tam_ekran");
  if (!adFree() && reklamObjesi && reklamObjesi->isLoaded()) reklamObjesi->show();
}

void games_ads::reklam_goster_odullu() {
  if (!adFree() && reklamObjesi_odullu) reklamObjesi_odullu->show();
}

void games_ads::goto_menu() { returnToHubFromGame(world()); }

void games_ads::YeniReklamAl() {
  interstitialClosed_.reset();
  reklamObjesi = ads::service().createInterstitial(interstitialUnit);
  interstitialClosed_ = reklamObjesi->closed.scoped([this] { replaceInterstitial_ = true; });
  reklamObjesi->load();
}

void games_ads::YeniReklamAl_odullu() {
  if (reklamObjesi_odullu && !reklamObjesi_odullu->isLoaded() && !reklamObjesi_odullu->isShowing())
    reklamObjesi_odullu->load();
}

}  // namespace zv::app
