/*
 * Connects the game to the engine by name: scene names lead to their builder functions, and pairs
 * of component and operation names lead to methods. Operations are registered once per process,
 * scenes once for each call with a world.
 */
#include "games/roundball/scenes.h"

#include "games/roundball/game_manager20.h"
#include "games/roundball/menu.h"
#include "games/roundball/menu_scene.h"
#include "games/roundball/object_pool.h"
#include "games/roundball/play_scene.h"
#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"

namespace zv::games::roundball {

void registerOperations() {
  // The flag is static, so a second world that registers its scenes does not add the operations
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  Operations::add("Menu", "Play", &Menu::Play);
  Operations::add("Menu", "Audio", &Menu::Audio);
  Operations::add("Menu", "GoToHub", &Menu::GoToHub);
  Operations::add("GameManager20", "TogglePause", &GameManager20::TogglePause);
  Operations::add("GameManager20", "GoToHub", &GameManager20::GoToHub);
  Operations::add("GameManager20", "ToggleAudio", &GameManager20::ToggleAudio);
  // Wrapped in a lambda so that the bool is returned as an OperationResult.
  Operations::add<GameManager20>("GameManager20", "IsPaused",
                                 [](GameManager20& g, const OperationArgs&) -> OperationResult { return g.IsPaused(); });
  Operations::add<ObjectPool>("ObjectPool", "Sizes", [](ObjectPool& p, const OperationArgs&) -> OperationResult {
    // Reports the pool's three counts as a JSON object without changing the pool.
    return nlohmann::json{{"owned", p.ownedCount()}, {"lent", p.lentCount()}, {"waiting", p.waitingCount()}};
  });
}

void registerScenes(World& world) {
  registerOperations();
  world.registerScene(kMenuSceneName, buildMenuScene);
  world.registerScene(kPlaySceneName, buildPlayScene);
}

}  // namespace zv::games::roundball
