/*
 * Puts a game's adverts behind named operations and port methods. start points the world's input
 * gate at cover_, joins the advert cycle and opens the game's banner; the cycle's opened and
 * closed events then drive cover_, which freezes time and, through the gate, blocks input.
 * onDestroy detaches the gate, because it holds a bare pointer into this component.
 */
#include "app/ads/games_ads.h"

#include "app/shell/ayarlar.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"

namespace zv::app {

namespace {
ads::AdPosition toAdPosition(BannerPosition p) { return p == BannerPosition::Top ? ads::AdPosition::Top : ads::AdPosition::Bottom; }
}  // namespace

void games_ads::registerOperations() {
  // A lambda, because the text argument must become a BannerPosition; a missing or non-text
  // argument turns into "" and is refused like any other word.
  Operations::add<games_ads>("games_ads", "banner_ac", [](games_ads& g, const OperationArgs& args) -> OperationResult {
    const std::string where = args.is_array() && !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "";
    if (where != "top" && where != "bottom") throw std::invalid_argument("expects \"top\" or \"bottom\"");
    g.banner_ac(where == "top" ? BannerPosition::Top : BannerPosition::Bottom);
    return std::nullopt;
  });
  Operations::add("games_ads", "banner_kapat", &games_ads::banner_kapat);
  Operations::add("games_ads", "reklam_goster_tam_ekran", static_cast<void (games_ads::*)()>(&games_ads::reklam_goster_tam_ekran));
  Operations::add("games_ads", "reklam_goster_odullu", &games_ads::reklam_goster_odullu);
  Operations::add("games_ads", "goto_menu", &games_ads::goto_menu);
  Operations::add("games_ads", "YeniReklamAl", static_cast<void (games_ads::*)()>(&games_ads::YeniReklamAl));
  Operations::add("games_ads", "YeniReklamAl_odullu", &games_ads::YeniReklamAl_odullu);
}

void games_ads::start() {
  gameInputGate(world()).cover = &cover_;
  reklamObjesi_odullu = &startCycle();
  // The game-entry video started in the hub plays on over the game as it loads.
  if (reklamObjesi_odullu->isShowing()) cover_.cover();
  if (!adFree()) {
    const int which = PrefsStore::instance().getInt("which_game");
    // With the default list, 0 and 7 give a top banner and 1 to 6 a bottom one; -1 or 8 lies
    // outside it and opens none.
    if (which >= 0 && which < static_cast<int>(banners.size())) banner_ac(banners[static_cast<std::size_t>(which)]);
  }
}

void games_ads::onDestroy() {
  // A scene change under the advert must not leave the next scene standing still.
  cover_.uncover();
  // Cleared only if the gate still points here, so a cover set by another component stays in
  // place.
  if (auto* gate = world().system<GameInputGate>(); gate && gate->cover == &cover_) gate->cover = nullptr;
  AdvertCycle::onDestroy();
  reklamObjesi_banner.reset();
}

void games_ads::banner_ac(BannerPosition position) {
  if (adFree()) return;
  // The old banner goes first, so two never exist at once under the same name.
  reklamObjesi_banner.reset();
  reklamObjesi_banner =
      ads::service().createBanner({bannerUnit, "reklamObjesi_banner", ads::kFullWidth, 60, toAdPosition(position)});
  reklamObjesi_banner->load();
  reklamObjesi_banner->show();
}

void games_ads::banner_kapat() {
  if (reklamObjesi_banner) reklamObjesi_banner->hide();
}

void games_ads::reklam_goster_odullu() {
  if (!adFree() && reklamObjesi_odullu) reklamObjesi_odullu->show();
}

void games_ads::goto_menu() { returnToHubFromGame(world()); }

void games_ads::YeniReklamAl_odullu() { loadRewarded(); }

}  // namespace zv::app
