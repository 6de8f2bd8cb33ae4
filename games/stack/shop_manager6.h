// The shop over any kind of item: its views built from the list, selection of bought items, and
// buying a locked one with the shop's copy of the cash. What the items are, where the cash and
// the choices are kept and what a selection or purchase does are the concrete shop's.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "games/stack/shop_item.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {

template <class ItemData>
class ShopManager6 : public Component {
 public:
  // Scene data: where the item views go, and how one is made there (the item view template).
  GameObject* container = nullptr;
  std::function<ShopItem*(GameObject& container)> itemViewTemplate;

  ShopItem* selectedShopItem = nullptr;
  ShopItem* selectedShopItemforBuying = nullptr;
  float availableCash = 0;
  std::vector<int> unlockedItemIDs;
  int selectedItemID = 0;
  std::vector<ShopItem*> itemViews;

  void InitShopList() {
    availableCash = Getcash();
    unlockedItemIDs = GetUnlockedItemIDs();
    selectedItemID = GetSelectedItemID();
    for (const ItemData& item : GetDefaultList()) {
      if (!container || !itemViewTemplate) break;
      ShopItem* view = itemViewTemplate(*container);
      if (!view) continue;
      view->setItem(std::make_shared<ItemData>(item));
      itemViews.push_back(view);
      if (std::find(unlockedItemIDs.begin(), unlockedItemIDs.end(), item.ID) != unlockedItemIDs.end())
        view->toggleLock(false);
      view->toggleselection(false);
      if (item.ID == selectedItemID) {
        view->toggleselection(true);
        selectedShopItem = view;
      }
    }
    shopItemsInitialised();
  }

  void RefreshScreen() { availableCash = Getcash(); }

  void selectItem(ShopItem* view) {
    if (!view) return;
    if (view->isLocked()) {
      selectedShopItemforBuying = view;
      ItemSelected(false, view->cost() <= availableCash, *view);
      return;
    }
    if (selectedShopItem) selectedShopItem->toggleselection(false);
    selectedShopItem = view;
    view->toggleselection(true);
    ItemSelected(true, true, *view);
  }

  void BuyItem() {
    ShopItem* item = selectedShopItemforBuying;
    if (!item || item->cost() > availableCash) {
      ItemPurcahsed(false, 0, 0);
      return;
    }
    item->toggleLock(false);
    selectItem(item);
    availableCash -= item->cost();
    ItemPurcahsed(true, availableCash, item->itemData->ID);
    selectedShopItemforBuying = nullptr;
  }

  virtual float Getcash() = 0;
  virtual std::vector<int> GetUnlockedItemIDs() = 0;
  virtual int GetSelectedItemID() = 0;
  virtual std::vector<ItemData> GetDefaultList() = 0;
  virtual void ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash, ShopItem& item) = 0;
  virtual void ItemPurcahsed(bool success, float remaingingCash, int newUnlockedId) = 0;
  virtual void shopItemsInitialised() {}
};

}  // namespace zv::games::stack
