// "MainMenu", where the hub's launcher opens Zuro: Play (the endless run), Challenge (the level
// list), the skins shop, the sound switch, the game-services buttons, a rewarded video and the
// round control back to the hub. The back key closes the shop when it is open and quits the app
// otherwise. And the splash scene, which moves on to the menu after `changeTime` seconds.
#pragma once

#include "platform/engine/engine.h"

namespace zv::ui {
class Button;
class Text;
}  // namespace zv::ui

namespace zv::games::hexa {

class SkinsShop;

class MainMenu : public Component {
 public:
  SkinsShop* shop = nullptr;
  ui::Button* soundButton = nullptr;
  ui::Text* bestText = nullptr;
  ui::Text* pointsText = nullptr;
  ui::Text* notice = nullptr;

  void Play();
  void Challenge();
  void Shop();
  void Sound();
  void Leaderboard();
  void Achievements();
  void Rewarded();
  void GoToHub();

  void start() override;
  void update() override;

 private:
  void showNotice();
  Sequence hideNoticeLater();
};

class SplashScreen : public Component {
 public:
  float changeTime = 1.5f;
  void start() override;

 private:
  Sequence moveOn();
};

void buildMenuScene(World& world);
void buildSplashScene(World& world);

}  // namespace zv::games::hexa
