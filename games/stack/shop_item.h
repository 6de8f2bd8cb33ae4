// One item view of the shop grid: its thumbnail, its cost, a lock on a locked item and an
// overlay on the selected one.
#pragma once

#include <memory>

#include "games/stack/skin_list.h"
#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Image;
class Text;
}  // namespace zv::ui

namespace zv::games::stack {

class ShopItem : public Component {
 public:
  std::shared_ptr<ShopItemData6> itemData;
  ui::Image* thumbNailImage = nullptr;
  ui::Text* costText = nullptr;
  GameObject* selectedOverlayImg = nullptr;
  GameObject* lockImg = nullptr;
  ui::Button* button = nullptr;

  void setItem(std::shared_ptr<ShopItemData6> data);
  void toggleLock(bool status);
  void toggleselection(bool status);
  bool isLocked() const { return itemData && itemData->isLocked; }
  float cost() const { return itemData ? itemData->cost : 0; }
};

// A number as the shop shows it: whole numbers without a fraction.
std::string cashText(float value);

}  // namespace zv::games::stack
