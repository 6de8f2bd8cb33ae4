// The games registry against the game table: every row's scene is registered by the game folder
// that builds it, and a row whose folder is not in the build is reported and logged, not silently
// left to fail at launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalog/games.h"
#include "games/registry.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"

namespace zv::games {
namespace {

TEST(GamesRegistry, EveryTableSceneIsRegisteredOrReportedMissing) {
  World world;
  const std::size_t mark = log::lineCount();
  const auto missing = registerAllGameScenes(world);
  const auto lines = log::linesSince(mark);
  for (const catalog::GameInfo& game : catalog::kGames) {
    SCOPED_TRACE(std::string(game.key));
    const bool reported = std::find(missing.begin(), missing.end(), game.key) != missing.end();
    EXPECT_NE(world.hasScene(game.scene), reported) << "a registered scene, or a report: never both, never neither";
    const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find('"' + std::string(game.scene) + '"') != std::string::npos;
    });
    EXPECT_EQ(logged, reported);
  }
  // The folders of this build register the scenes their table rows name.
  EXPECT_TRUE(world.hasScene(catalog::gameByKey("mergechain")->scene));
  EXPECT_TRUE(world.hasScene(catalog::gameByKey("720")->scene));
}

}  // namespace
}  // namespace zv::games
