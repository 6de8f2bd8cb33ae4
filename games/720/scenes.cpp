#include "games/720/scenes.h"

#include "games/720/audio_button.h"
#include "games/720/game_manager.h"
#include "games/720/game_scene.h"
#include "games/720/ui_manager.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {
namespace {

// Every operation a control of the scene is bound to, so automation can call it by name.
void registerOperations() {
  Operations::add("UIManager9", "ShowPauseMenu", &UIManager9::ShowPauseMenu);
  Operations::add("UIManager9", "HidePauseMenu", &UIManager9::HidePauseMenu);
  Operations::add("UIManager9", "ShowMainMenu", &UIManager9::ShowMainMenu);
  Operations::add("UIManager9", "GoToHub", &UIManager9::GoToHub);
  Operations::add("GameManager9", "RestartGame", &GameManager9::RestartGame);
  Operations::add("AudioButton", "MusicButtonClicked", &AudioButton::MusicButtonClicked);
  Operations::add("AudioButton", "EfxButtonClicked", &AudioButton::EfxButtonClicked);
}

}  // namespace

void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kGameSceneName, buildGameScene);
}

}  // namespace zv::games::run720
