/*
 * Assembles the game's scene in code and makes its methods callable by name. registerScenes fills
 * the operation registry, then registers a factory that builds the scene into the world it is
 * given. buildScene limits the board settings, creates the score, coin and sound managers, then
 * the game manager with its board, and last the UI manager with its screens. The order matters,
 * since later steps take references to objects made by earlier ones.
 */
#include "games/blockpuzzle/scenes.h"

#include "games/blockpuzzle/board_objects.h"
#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/palette.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/player_controller5.h"
#include "games/blockpuzzle/scene_content.h"
#include "games/blockpuzzle/screens.h"
#include "games/blockpuzzle/ui_manager5.h"
#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "platform/engine/engine.h"
#include <nlohmann/json.hpp>

namespace zv::games::blockpuzzle {

void buildScene(World& world) { buildScene(world, sceneBoardSettings()); }

void buildScene(World& world, BoardSettings settings) {
  const std::vector<Color> palette(kUnitColours.begin(), kUnitColours.end());
  // The limits work on this function's own copy of the settings and must run before that copy goes
  // into the game manager, or the board would be built from values it cannot run with.
  for (const std::string& why : settings.applyLimits(palette)) log::warn(why);

  world.createObject("ScoreManager5")->addComponent<tovik::ScoreManager5>();
  world.createObject("CoinManager5")->addComponent<tovik::CoinManager5>();
  world.createObject("SoundManager5")->addComponent<tovik::SoundManager5>();

  // The game manager first: on a placement it counts before the tray and the units react.
  auto* game = world.createObject("GameManager5")->addComponent<GameManager5>();
  // The cast assigns only the BoardSettings part of the manager and leaves its other fields alone.
  // It has to come before buildBoardObjects, which receives the manager with these settings
  // already in it.
  static_cast<BoardSettings&>(*game) = settings;
  buildBoardObjects(world, *game);

  auto* ui = world.createObject("UIManager5")->addComponent<UIManager5>();
  // Both managers must exist by now: the screens store their objects in fields of ui, and the
  // continue button in a field of game.
  buildScreens(world, *ui, *game);
}

void registerOperations() {
  // The flag outlives the call, so calling registerScenes for a second world does not add the same
  // operations twice.
  static bool done = false;
  if (done) return;
  done = true;
  using Result = OperationResult;
  using Args = OperationArgs;

  // The strings are keys separate from the C++ names: after renaming a method, its key stays as
  // written here until it is changed by hand.
  Operations::add("UIManager5", "StartGame", &UIManager5::StartGame);
  Operations::add("UIManager5", "RestartGame", &UIManager5::RestartGame);
  Operations::add("UIManager5", "EndGame", &UIManager5::EndGame);
  Operations::add("UIManager5", "OpenPauseDialog", &UIManager5::OpenPauseDialog);
  Operations::add("UIManager5", "ClosePauseDialog", &UIManager5::ClosePauseDialog);
  Operations::add("UIManager5", "BackToMainMenu", &UIManager5::BackToMainMenu);
  Operations::add("UIManager5", "GoHome", &UIManager5::GoHome);
  Operations::add("UIManager5", "ShowSettingsUI", &UIManager5::ShowSettingsUI);
  Operations::add("UIManager5", "HideSettingsUI", &UIManager5::HideSettingsUI);
  Operations::add("UIManager5", "ToggleSound", &UIManager5::ToggleSound);
  Operations::add("UIManager5", "ToggleMusic", &UIManager5::ToggleMusic);
  Operations::add("UIManager5", "ButtonClickSound", &UIManager5::ButtonClickSound);
  Operations::add("UIManager5", "ShowWatchForCoinsBtn", &UIManager5::ShowWatchForCoinsBtn);
  Operations::add("UIManager5", "ShowSkins", &UIManager5::ShowSkins);
  Operations::add("UIManager5", "HideSkins", &UIManager5::HideSkins);
  Operations::add("UIManager5", "GoBackToHub", &UIManager5::GoBackToHub);
  Operations::add("UIManager5", "ContinueRun", &UIManager5::ContinueRun);
  Operations::add("UIManager5", "MainMenu", &UIManager5::MainMenu);

  Operations::add("GameManager5", "StartGame", &GameManager5::StartGame);
  Operations::add("GameManager5", "PrepareGame", &GameManager5::PrepareGame);
  Operations::add("GameManager5", "PauseGame", &GameManager5::PauseGame);
  Operations::add("GameManager5", "UnPauseGame", &GameManager5::UnPauseGame);
  Operations::add("GameManager5", "GameOver", &GameManager5::GameOver);
  Operations::add("GameManager5", "RestartGame", &GameManager5::RestartGame);
  Operations::add("GameManager5", "CheckEndGame", &GameManager5::CheckEndGame);
  Operations::add("GameManager5", "ClearAll", &GameManager5::ClearAll);
  Operations::add("GameManager5", "score_sifirlama", &GameManager5::score_sifirlama);
  Operations::add("GameManager5", "temizle", &GameManager5::temizle);
  Operations::add("GameManager5", "stop_music", &GameManager5::stop_music);
  Operations::add("GameManager5", "HidePlayer", &GameManager5::HidePlayer);
  Operations::add("GameManager5", "ShowPlayer", &GameManager5::ShowPlayer);
  // The state is read through a getter that returns an enum, so a small wrapper turns it into the
  // int that the operation result carries.
  Operations::add<GameManager5>("GameManager5", "GameState5", [](GameManager5& g, const Args&) -> Result {
    return int(g.gameState5());
  });

  Operations::add("pentominoBar", "reFillPentominoBar", &pentominoBar::reFillPentominoBar);
  Operations::add("PlayerController5", "Die", &PlayerController5::Die);
}

void registerScenes(World& world) {
  registerOperations();
  // The lambda picks the one-argument buildScene from the two overloads; each run of it builds a
  // new set of objects.
  world.registerScene(kSceneName, [](World& w) { buildScene(w); });
}

}  // namespace zv::games::blockpuzzle
