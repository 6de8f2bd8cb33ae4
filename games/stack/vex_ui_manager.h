// The game's screen switcher: screens listed by name; one screen open at a time (with the one
// before remembered for Back) and one modal on top.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::games::stack {

enum class UIScreensList { HomeScreen = 0, HUD = 1, SkinsShop = 2, GameOver = 3, ContinueGame = 4, BuyPopUp = 5, Help = 6 };
std::string_view screenName(UIScreensList screen);

inline constexpr std::string_view kScreenMissing = "Screen does not exist";
// The pause panel, a modal of the block game beside the listed screens.
inline constexpr std::string_view kPauseScreen = "Pause";

struct UIScreen {
  std::string screenName;
  GameObject* screen = nullptr;
};

class VexUIManger : public Component {
 public:
  // Scene data.
  std::vector<UIScreen> UIScreens;

  void OpenScreen(std::string_view name);
  void OpenScreen(UIScreensList screen) { OpenScreen(screenName(screen)); }
  void Back();
  void OpenModal(std::string_view name);
  void OpenModal(UIScreensList screen) { OpenModal(screenName(screen)); }
  void CloseModal();

  GameObject* openScreen() const { return openScreen_; }
  GameObject* lastScreen() const { return lastScreen_; }
  GameObject* modalScreen() const { return modalScreen_; }

  void awake() override;

 protected:
  // A screen has just been shown (for its entrance).
  virtual void shown(GameObject&) {}

 private:
  GameObject* find(std::string_view name) const;
  std::map<std::string, GameObject*, std::less<>> byName_;
  GameObject* openScreen_ = nullptr;
  GameObject* lastScreen_ = nullptr;
  GameObject* modalScreen_ = nullptr;
};

}  // namespace zv::games::stack
