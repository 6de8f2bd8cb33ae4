/*
 * Assembles the game's scene and exposes its managers to calls by name. registerScenes is the
 * entry point: it registers the operations, then hands buildScene to the world under the scene's
 * name. buildScene loads the table and the settings first, creates the managers that hold data,
 * then the board, the screens and the game manager, passing each the objects it needs from the
 * earlier steps.
 */
#include "games/mergechain/scenes.h"

#include "games/kit/coin_managers.h"
#include "games/kit/score_managers.h"
#include "games/mergechain/board_objects.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/item_data_manager.h"
#include "games/mergechain/max_number_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/scene_content.h"
#include "games/mergechain/score_adverts.h"
#include "games/mergechain/screens.h"
#include "games/mergechain/ui_manager12.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

void buildScene(World& world) {
  const ValueTable table = loadValueTable();
  GridSettings settings = sceneGridSettings();
  // Done before anything uses the settings, so the board objects and the grid are built from the
  // same constrained values, with the random range inside the loaded table.
  settings.applyConstraints(int(table.rows.size()));

  // The value table first: the board reads it when it wakes.
  auto* values = world.createObject("ItemDataManager")->addComponent<ItemDataManager>();
  values->setTable(table);
  world.createObject("ScoreManager12")->addComponent<tovik::ScoreManager12>();
  world.createObject("ScoreAdverts12")->addComponent<ScoreAdverts12>();
  world.createObject("CoinManager12")->addComponent<tovik::CoinManager12>();
  // This object survives scene loads, so on a rebuild the new one is the duplicate and its awake()
  // stops before reading storage.
  world.createObject("MaxNumberManager")->addComponent<MaxNumberManager>();
  auto* powerups = world.createObject("PowerupManager")->addComponent<PowerupManager>();
  // Only the fallback balance; a balance already stored takes precedence when the manager wakes.
  powerups->intialPowerUp = kInitialPowerUps;
  world.createObject("Sounds")->addComponent<MergeSounds>();

  // Built before the grid because the grid is handed the board root, both templates and the camera
  // from this result.
  const BoardObjects board = buildBoardObjects(world, settings);
  auto* grid = world.createObject("GridItemManager")->addComponent<GridItemManager>();
  // Assigns just the GridSettings base of the manager, leaving its own members untouched. The
  // pointers that follow are not part of the settings and are set one by one.
  static_cast<GridSettings&>(*grid) = settings;
  grid->gridItem = board.board;
  grid->itemTemplate = board.itemTemplate;
  grid->rewardEffectTemplate = board.rewardEffectTemplate;
  grid->boardCamera = board.camera;

  auto* ui = world.createObject("UIManager12")->addComponent<UIManager12>();
  ui->energyToken = board.energyToken;
  // Needs the UI, the power-ups and the value table, so all three are created beforehand.
  buildScreens(world, *ui, *powerups, *values);
  world.createObject("GameManager12")->addComponent<GameManager12>();
}

// Binds class and method names to the code they run. Methods whose arguments and result fit are
// passed directly; the lambdas adapt the rest.
void registerOperations() {
  // The flag lasts for the whole process, so registering scenes for a second world does not add
  // the operations twice.
  static bool done = false;
  if (done) return;
  done = true;
  using Result = OperationResult;
  using Args = OperationArgs;

  Operations::add("UIManager12", "PlayGame", &UIManager12::PlayGame);
  Operations::add("UIManager12", "EndGame", &UIManager12::EndGame);
  Operations::add("UIManager12", "RestartGame", &UIManager12::RestartGame);
  Operations::add("UIManager12", "NewGame", &UIManager12::NewGame);
  Operations::add("UIManager12", "DestroyPowerUp", &UIManager12::DestroyPowerUp);
  Operations::add("UIManager12", "SwapPowerUp", &UIManager12::SwapPowerUp);
  Operations::add("UIManager12", "ScramblePowerUp", &UIManager12::ScramblePowerUp);
  Operations::add("UIManager12", "ToggleSettingMenu", &UIManager12::ToggleSettingMenu);
  Operations::add("UIManager12", "GoBackToMenu", &UIManager12::GoBackToMenu);
  Operations::add("UIManager12", "ToggleSound", &UIManager12::ToggleSound);
  Operations::add("UIManager12", "ToggleMusic", &UIManager12::ToggleMusic);

  Operations::add("GameManager12", "PrepareGame", &GameManager12::PrepareGame);
  Operations::add("GameManager12", "StartGame", &GameManager12::StartGame);
  Operations::add("GameManager12", "GameOver", &GameManager12::GameOver);
  Operations::add("GameManager12", "RestartGame", &GameManager12::RestartGame);
  Operations::add("GameManager12", "NewGame", &GameManager12::NewGame);
  // The state goes out as its plain integer, since the result does not carry the enum type.
  Operations::add<GameManager12>("GameManager12", "GameState", [](GameManager12& g, const Args&) -> Result {
    return int(g.GameState());
  });

  Operations::add("GridItemManager", "EndDragging", &GridItemManager::EndDragging);
  Operations::add("GridItemManager", "Scramble", &GridItemManager::Scramble);
  Operations::add("GridItemManager", "StartHint", &GridItemManager::StartHint);
  Operations::add("GridItemManager", "IsDeadBoard", &GridItemManager::IsDeadBoard);

  Operations::add("PowerupManager", "AddPowerUps", &PowerupManager::AddPowerUps);
  Operations::add("PowerupManager", "RemovePowerUps", &PowerupManager::RemovePowerUps);
  // Argument 0 is the number of the PowerupType, argument 1 the toggle flag: (2, true) selects
  // SwapCells, or deselects it if it was already selected.
  Operations::add<PowerupManager>("PowerupManager", "SetType", [](PowerupManager& p, const Args& a) -> Result {
    p.SetType(PowerupType(a.at(0).get<int>()), a.at(1).get<bool>());
    return std::nullopt;
  });
  // Reads the balance without changing it; AddPowerUps and RemovePowerUps above also store and
  // announce it.
  Operations::add<PowerupManager>("PowerupManager", "PowerUps", [](PowerupManager& p, const Args&) -> Result {
    return p.PowerUps();
  });

  Operations::add("MaxNumberManager", "UpdateMaxNumber", &MaxNumberManager::UpdateMaxNumber);
}

// Only the builder function is handed over here; no scene object is created by this call itself.
void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kSceneName, buildScene);
}

}  // namespace zv::games::mergechain
