/*
 * Connects Zuro to the engine by name. It registers the operations that automation can call and a
 * builder for each scene, so that scenes can be opened by the names in scene_names.h.
 * registerScenes is the single way in, and it takes the operations first and the scenes after.
 */
#include "games/hexa/scenes.h"

#include "games/hexa/endless_game.h"
#include "games/hexa/endless_scene.h"
#include "games/hexa/game_manager.h"
#include "games/hexa/level_game.h"
#include "games/hexa/level_scenes.h"
#include "games/hexa/menu_scene.h"
#include "games/hexa/pause_panel.h"
#include "games/hexa/share_panel.h"
#include "games/hexa/skins_panel.h"
#include "platform/engine/engine.h"

namespace zv::games::hexa {
namespace {

// Every operation a control of the scenes is bound to, so automation can call it by name.
void registerOperations() {
  // The two strings are the names a caller uses, separate from the method pointer beside them.
  // Renaming a method in C++ leaves them as they are, while changing a string breaks whoever calls
  // by it.
  Operations::add("MainMenu", "Play", &MainMenu::Play);
  Operations::add("MainMenu", "Challenge", &MainMenu::Challenge);
  Operations::add("MainMenu", "Shop", &MainMenu::Shop);
  Operations::add("MainMenu", "Sound", &MainMenu::Sound);
  Operations::add("MainMenu", "Leaderboard", &MainMenu::Leaderboard);
  Operations::add("MainMenu", "Achievements", &MainMenu::Achievements);
  Operations::add("MainMenu", "Rewarded", &MainMenu::Rewarded);
  Operations::add("MainMenu", "GoToHub", &MainMenu::GoToHub);
  Operations::add("SkinsShop", "Open", &SkinsShop::Open);
  Operations::add("SkinsShop", "Close", &SkinsShop::Close);
  Operations::add("SkinsShop", "PressSkin", &SkinsShop::PressSkin);
  Operations::add("SkinsShop", "Like", &SkinsShop::Like);
  Operations::add("SkinsShop", "Follow", &SkinsShop::Follow);
  Operations::add("EndlessGame", "Home", &EndlessGame::Home);
  Operations::add("EndlessGame", "Retry", &EndlessGame::Retry);
  Operations::add("EndlessGame", "Rate", &EndlessGame::Rate);
  Operations::add("SharePanel", "ShareScore", &SharePanel::ShareScore);
  Operations::add("SharePanel", "ShareBest", &SharePanel::ShareBest);
  Operations::add("SharePanel", "Share", &SharePanel::Share);
  Operations::add("SharePanel", "Close", &SharePanel::Close);
  Operations::add("LevelList", "PressLevel", &LevelList::PressLevel);
  Operations::add("LevelList", "Back", &LevelList::Back);
  Operations::add("LevelGame", "Home", &LevelGame::Home);
  // One set of entries covers the endless run and the levels, since both use the same PausePanel
  // component.
  Operations::add("PausePanel", "Pause", &PausePanel::Pause);
  Operations::add("PausePanel", "Resume", &PausePanel::Resume);
  Operations::add("PausePanel", "Sound", &PausePanel::Sound);
  Operations::add("PausePanel", "About", &PausePanel::About);
  Operations::add("PausePanel", "Rewarded", &PausePanel::Rewarded);
  Operations::add("GameManager", "Reset", &GameManager::Reset);
}

}  // namespace

void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kSplashSceneName, buildSplashScene);
  world.registerScene(kMenuSceneName, buildMenuScene);
  world.registerScene(kEndlessSceneName, buildEndlessScene);
  world.registerScene(kLevelListSceneName, buildLevelListScene);
  // The name counts from 1 and the builder from 0: i = 2 registers "Level3" and builds it with
  // index 2. The lambda captures i by value, because the builder can run after the loop has ended
  // and each scene needs its own index.
  for (int i = 0; i < kTotalLevel; ++i)
    world.registerScene(levelSceneName(i), [i](World& w) { buildLevelScene(w, i); });
}

}  // namespace zv::games::hexa
