/*
 * Maps screen names to scene objects and switches between them, keeping pointers to the open
 * screen, the one before it and the last modal. The names returned by screenName must match those
 * in UIScreens, since both meet in byName_.
 */
#include "games/stack/vex_ui_manager.h"

#include "platform/engine/engine.h"

namespace zv::games::stack {

std::string_view screenName(UIScreensList screen) {
  switch (screen) {
    case UIScreensList::HomeScreen: return "HomeScreen";
    case UIScreensList::HUD: return "HUD";
    case UIScreensList::SkinsShop: return "SkinsShop";
    case UIScreensList::GameOver: return "GameOver";
    case UIScreensList::ContinueGame: return "ContinueGame";
    case UIScreensList::BuyPopUp: return "BuyPopUp";
    case UIScreensList::Help: return "Help";
  }
  return "";
}

void VexUIManger::awake() {
  for (const UIScreen& s : UIScreens) byName_[s.screenName] = s.screen;
}

GameObject* VexUIManger::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end() || !it->second) {
    log::error(kScreenMissing);
    return nullptr;
  }
  return it->second;
}

void VexUIManger::OpenScreen(std::string_view name) {
  GameObject* next = find(name);
  // An unknown name stops here, before the current screen is hidden, so the player keeps a screen.
  if (!next) return;
  if (openScreen_) {
    openScreen_->setActive(false);
    lastScreen_ = openScreen_;
  }
  next->setActive(true);
  openScreen_ = next;
  shown(*next);
}

void VexUIManger::Back() {
  if (lastScreen_) lastScreen_->setActive(true);
  if (openScreen_) openScreen_->setActive(false);
  // After the swap the screen just closed is the remembered one, so a second Back returns to it.
  std::swap(openScreen_, lastScreen_);
  if (openScreen_) shown(*openScreen_);
}

void VexUIManger::OpenModal(std::string_view name) {
  GameObject* modal = find(name);
  if (!modal) return;
  modal->setActive(true);
  modalScreen_ = modal;
  shown(*modal);
}

void VexUIManger::CloseModal() {
  // The pointer is kept, so modalScreen() can return a hidden object.
  if (modalScreen_) modalScreen_->setActive(false);
}

}  // namespace zv::games::stack
