// The skins shop: the skins of SkinList against the saved player data, the buy pop-up and its
// texts, the chosen skin on the tower, and cash for watching a rewarded advert.
#pragma once

#include "games/stack/lazy_singleton.h"
#include "games/stack/shop_manager6.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {

inline constexpr const char* kBuyThisSkin = "buy this skin?";
inline constexpr const char* kInsufficientCash = "Insufficient cash!";

class SkinsShopManager6 : public ShopManager6<SkinItemData>, public LazySingleton<SkinsShopManager6> {
 public:
  float adRewardCash = 20;

  // The shop button.
  void OpenSkinsScreen();
  // Leaves the shop for the screen before it.
  void CloseSkinsScreen();
  // The pop-up's other button.
  void ClosePopUp();
  // The watch-an-advert-for-cash control: asks "games_ads" for the rewarded video; its outcome
  // comes back to OnAdSuccess or OnAdFailed.
  void WatchAdForCash();
  void OnAdSuccess();
  void OnAdFailed();

  // The view of a skin by its ID (null when there is none).
  ShopItem* viewOf(int id) const;

  float Getcash() override;
  std::vector<int> GetUnlockedItemIDs() override;
  int GetSelectedItemID() override;
  std::vector<SkinItemData> GetDefaultList() override;
  void ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash, ShopItem& item) override;
  void ItemPurcahsed(bool success, float remaingingCash, int newUnlockedId) override;

  void start() override;
  void onDestroy() override;

 private:
  void showCash(float cash);
  Subscription rewarded_, closed_;
  bool rewardSeen_ = false;
};

}  // namespace zv::games::stack
