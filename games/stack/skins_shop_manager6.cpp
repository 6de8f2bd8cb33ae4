/*
 * Ties the generic shop to the saved player data, the screens and the rewarded advert. The views
 * are built from the saved state on start; after that the base class reports selections and
 * purchases through ItemSelected and ItemPurcahsed, which update the player data, save it and
 * refresh what is shown. The base class checks prices against availableCash, its own copy, so code
 * that changes the saved cash has to bring that copy up to date.
 */
#include "games/stack/skins_shop_manager6.h"

#include "games/stack/gameplay_controller.h"
#include "games/stack/player_data.h"
#include "games/stack/ui_manager6.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/ads/ads.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::stack {
namespace {

void playUi() {
  if (auto* s = SoundManager6::Instance()) s->playSound(AudioClips::UI);
}

void applySkin(const std::shared_ptr<Texture>& texture) {
  if (auto* g = GameplayController::Instance()) g->UpdateSkin(texture);
}

}  // namespace

void SkinsShopManager6::start() {
  InitShopList();
  const int selected = PlayerDataHandler::Instance().selectedSkinID;
  for (const SkinItemData& skin : SkinList::standard().skins)
    if (skin.ID == selected) applySkin(skin.texture);
}

void SkinsShopManager6::onDestroy() { forgetInstance(this); }

float SkinsShopManager6::Getcash() { return PlayerDataHandler::Instance().cash; }
std::vector<int> SkinsShopManager6::GetUnlockedItemIDs() { return PlayerDataHandler::Instance().unlockedSkinItems; }
int SkinsShopManager6::GetSelectedItemID() { return PlayerDataHandler::Instance().selectedSkinID; }
std::vector<SkinItemData> SkinsShopManager6::GetDefaultList() { return SkinList::standard().skins; }

ShopItem* SkinsShopManager6::viewOf(int id) const {
  for (ShopItem* v : itemViews)
    if (v->itemData && v->itemData->ID == id) return v;
  return nullptr;
}

void SkinsShopManager6::showCash(float cash) {
  if (auto* ui = UIManager6::Instance())
    if (ui->cashText) ui->cashText->setText(cashText(cash));
}

void SkinsShopManager6::OpenSkinsScreen() {
  playUi();
  // Prices are checked against availableCash, so it is read again here in case the saved cash has
  // changed since the list was built.
  RefreshScreen();
  showCash(PlayerDataHandler::Instance().cash);
  if (auto* ui = UIManager6::Instance()) ui->OpenScreen(UIScreensList::SkinsShop);
}

void SkinsShopManager6::CloseSkinsScreen() {
  playUi();
  if (auto* ui = UIManager6::Instance()) {
    ui->CloseModal();
    ui->OpenHomeScreen();
  }
}

void SkinsShopManager6::ClosePopUp() {
  if (auto* ui = UIManager6::Instance()) ui->ToggleOpenCostPopUp(false, "");
}

void SkinsShopManager6::ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash, ShopItem& item) {
  playUi();
  // Nothing is bought yet: selectItem has already stored this view in selectedShopItemforBuying,
  // where BuyItem finds it.
  if (!isAlreadyPurchased) {
    if (auto* ui = UIManager6::Instance()) ui->ToggleOpenCostPopUp(true, hasSufficientCash ? kBuyThisSkin : kInsufficientCash);
    return;
  }
  // In a purchase this part runs first, through selectItem inside BuyItem, and ItemPurcahsed then
  // records the unlock and the new cash.
  PlayerDataHandler::Instance().selectedSkinID = item.itemData->ID;
  PlayerDataHandler::SaveData();
  // The view holds its data as the base ShopItemData6, and the block texture exists only in
  // SkinItemData.
  if (auto* skin = dynamic_cast<SkinItemData*>(item.itemData.get())) applySkin(skin->texture);
}

void SkinsShopManager6::ItemPurcahsed(bool success, float remaingingCash, int newUnlockedId) {
  playUi();
  // A failed purchase passes zeros for the cash and the ID, so neither may be stored. On success
  // the price is already taken off: 50 cash and a skin costing 30 arrive here as 20.
  if (success) {
    PlayerData& data = PlayerDataHandler::Instance();
    data.unlockedSkinItems.push_back(newUnlockedId);
    data.selectedSkinID = newUnlockedId;
    data.cash = remaingingCash;
    PlayerDataHandler::SaveData();
    showCash(remaingingCash);
  }
  ClosePopUp();
}

void SkinsShopManager6::WatchAdForCash() {
  playUi();
  auto& video = ads::service().rewardedVideo();
  // The flag is reset and both handlers are attached before the advert is requested, so an early
  // outcome is not missed. The closing handler uses the flag to tell a rewarded viewing from an
  // abandoned one.
  rewardSeen_ = false;
  rewarded_ = video.rewarded.scoped([this](const ads::Reward&) {
    rewardSeen_ = true;
    OnAdSuccess();
  });
  closed_ = video.closed.scoped([this] {
    if (!rewardSeen_) OnAdFailed();
    rewarded_ = {};
    closed_ = {};
  });
  if (auto* port = findGameAds(world())) port->reklam_goster_odullu();
  else {
    // With no port no advert was requested, so the handlers are dropped; left attached, they could
    // react to a rewarded video started elsewhere.
    rewarded_ = {};
    closed_ = {};
    OnAdFailed();
  }
}

void SkinsShopManager6::OnAdSuccess() {
  PlayerData& data = PlayerDataHandler::Instance();
  data.cash += adRewardCash;
  PlayerDataHandler::SaveData();
  showCash(data.cash);
  // Lets the reward be spent without reopening the shop: 15 cash plus the default 20 makes 35,
  // enough for a skin costing 30.
  availableCash = data.cash;
}

void SkinsShopManager6::OnAdFailed() { log::info("watch Ad for Cash failed"); }

}  // namespace zv::games::stack
