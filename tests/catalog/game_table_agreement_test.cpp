// The one game table against what the build registers: the scene every row opens (the games' own
// scenes, or the hub's "coming soon" stand-in for a game not built yet) and the hub operation on
// "ayarlar" that launches it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scene/hub_scenes.h"
#include "app/shell/ayarlar.h"
#include "catalog/games.h"
#include "games/registry.h"
#include "platform/engine/internal/operations_json.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/world.h"

namespace zv {
namespace {

using catalog::kGames;

class GameTableAgreement : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::closeInstance();  // a fresh in-memory store
    games::registerAllGameScenes(world);
    app::registerHubScenes(world);
  }
  void TearDown() override { PrefsStore::closeInstance(); }
  World world;
};

TEST_F(GameTableAgreement, EveryRowsSceneIsRegistered) {
  EXPECT_TRUE(world.hasScene("menu"));
  for (const auto& g : kGames) EXPECT_TRUE(world.hasScene(g.scene)) << g.key << " opens \"" << g.scene << "\"";
}

TEST_F(GameTableAgreement, TheLaunchOperationsOnAyarlarAreExactlyTheTablesOnes) {
  std::set<std::string> fromTable;
  for (const auto& g : kGames) {
    EXPECT_TRUE(Operations::has("ayarlar", std::string(g.launchOperation))) << g.key;
    fromTable.emplace(g.launchOperation);
  }
  // Every "goto_" but the way back is a game launch; one without a row would open no known game.
  std::set<std::string> registered;
  for (const auto& method : Operations::methodsOf("ayarlar"))
    if (method.starts_with("goto_") && method != "goto_menu") registered.insert(method);
  EXPECT_EQ(registered, fromTable);
}

TEST_F(GameTableAgreement, EachLaunchOperationOpensItsOwnRowsSceneAndGame) {
  // Empty stand-ins: only which scene loads matters here, not what the games build.
  for (const auto& g : kGames) world.registerScene(std::string(g.scene), [](World&) {});
  auto& prefs = PrefsStore::instance();
  for (const auto& g : kGames) {
    SCOPED_TRACE(std::string(g.key));
    if (!g.resetFlag.empty()) prefs.setInt(std::string(g.resetFlag), 1);
    GameObject* hub = world.createObject("ayarlar");
    hub->addComponent<app::ayarlar>();
    const auto outcome = Operations::invoke(*hub, "ayarlar", std::string(g.launchOperation), OperationArgs::array());
    ASSERT_TRUE(outcome.ok) << outcome.error;
    for (int frame = 0; frame < 3 && world.activeSceneName() != g.scene; ++frame) world.step(1.0 / 60);
    EXPECT_EQ(world.activeSceneName(), g.scene);
    EXPECT_EQ(prefs.getInt("which_game"), g.whichGame);
    if (!g.resetFlag.empty()) {
      EXPECT_EQ(prefs.getInt(std::string(g.resetFlag)), 0) << "the game starts fresh";
    }
  }
}

}  // namespace
}  // namespace zv
