/*
 * Builds the game's scene in a world and publishes the operations its controls call by name.
 * registerScenes adds the operations, then hands buildScene to the world under kSceneName.
 * buildScene creates the score and coin services, the field, the UI component with its screens,
 * and the game manager last. An operation is identified by a component name and an operation name,
 * so both strings are a contract with whoever invokes them.
 */
#include "games/spinbreakout/scenes.h"

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/spinbreakout/field.h"
#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/screens.h"
#include "games/spinbreakout/ui_manage15.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

void buildScene(World& world) {
  const Tuning tuning;
  world.setSceneGravity2D({0, 0});
  world.createObject("ScoreManage15")->addComponent<tovik::ScoreManage15>();
  world.createObject("CoinManage15")->addComponent<tovik::CoinManage15>();
  const Field field = buildField(world, tuning);
  // The component has to exist before buildScreens, which stores the screens' pointers in it. The
  // menu coins come from the field instead, so the field is built first.
  auto* ui = world.createObject("UIManage15")->addComponent<UIManage15>();
  ui->menuCoins = field.menuCoins;
  buildScreens(world, *ui);
  world.createObject("GameManage15")->addComponent<GameManage15>();
}

void registerOperations() {
  static bool done = false;
  // The flag lasts for the whole process, not for one world, so registerScenes can run for a
  // second world without adding the operations twice.
  if (done) return;
  done = true;
  using Result = OperationResult;
  using Args = OperationArgs;

  Operations::add("UIManage15", "StartGame", &UIManage15::StartGame);
  Operations::add("UIManage15", "RestartGame", &UIManage15::RestartGame);
  Operations::add("UIManage15", "PauseHandler", &UIManage15::PauseHandler);
  Operations::add("UIManage15", "ResumeHandler", &UIManage15::ResumeHandler);
  Operations::add("UIManage15", "EndGame", &UIManage15::EndGame);
  Operations::add("UIManage15", "ShowCharacterSelectionScene", &UIManage15::ShowCharacterSelectionScene);
  Operations::add("UIManage15", "CloseCharacterSelectionScene", &UIManage15::CloseCharacterSelectionScene);
  Operations::add("UIManage15", "GoToHub", &UIManage15::GoToHub);
  Operations::add("UIManage15", "ShowSettingsUI", &UIManage15::ShowSettingsUI);
  Operations::add("UIManage15", "HideSettingsUI", &UIManage15::HideSettingsUI);
  Operations::add("UIManage15", "ToggleSound", &UIManage15::ToggleSound);
  Operations::add("UIManage15", "ToggleMusic", &UIManage15::ToggleMusic);
  Operations::add("UIManage15", "ButtonClickSound", &UIManage15::ButtonClickSound);
  Operations::add("UIManage15", "UpdateMuteButtons", &UIManage15::UpdateMuteButtons);
  Operations::add("UIManage15", "UpdateMusicButtons", &UIManage15::UpdateMusicButtons);

  Operations::add("GameManage15", "StartGame", &GameManage15::StartGame);
  Operations::add("GameManage15", "GameOver", &GameManage15::GameOver);
  // The state goes out as a plain integer, so reordering the GameStat15 values would change what
  // callers receive.
  Operations::add<GameManage15>("GameManage15", "GameState", [](GameManage15& g, const Args&) -> Result {
    return int(g.GameState());
  });
}

void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kSceneName, buildScene);
}

}  // namespace zv::games::spinbreakout
