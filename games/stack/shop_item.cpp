/*
 * Fills one shop view from its item data and keeps the lock picture in step with the data's
 * isLocked flag, which also decides whether the selection overlay may show.
 */
#include "games/stack/shop_item.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::games::stack {

std::string cashText(float value) {
  // Rounding leaves only whole values unchanged, so 20 gives "20" while 12.5 goes on to the
  // two-decimal form, "12.50".
  if (std::nearbyint(value) == value) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
  return buffer;
}

// The data must not be null: its isLocked is read even when no image or text is attached.
void ShopItem::setItem(std::shared_ptr<ShopItemData6> data) {
  itemData = std::move(data);
  if (thumbNailImage) thumbNailImage->texture = itemData->thumbnail;
  if (costText) costText->setText(cashText(itemData->cost));
  toggleLock(itemData->isLocked);
}

void ShopItem::toggleLock(bool status) {
  if (itemData) itemData->isLocked = status;
  if (lockImg) lockImg->setActive(status);
}

void ShopItem::toggleselection(bool status) {
  // A locked item never shows the overlay.
  if (isLocked()) {
    if (selectedOverlayImg) selectedOverlayImg->setActive(false);
    return;
  }
  if (selectedOverlayImg) selectedOverlayImg->setActive(status);
}

}  // namespace zv::games::stack
