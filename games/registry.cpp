#include "games/registry.h"

#include <array>
#include <string>

#include "catalog/games.h"
#include "platform/engine/engine.h"

// A game joins the build when its folder exists, so which registrars there are is known only here:
// each present folder adds one row (its game key and its registrar) to the table below. The game
// table stays the one list of games; a check at compile time ties each row to a table row, and
// the check at registration below ties each table row to the scene it names.
#if __has_include("games/stack/scenes.h")
#include "games/stack/scenes.h"
#define ZV_STACK_ROW {"stacktheblocks", &stack::registerScenes},
#else
#define ZV_STACK_ROW
#endif
#if __has_include("games/spinbreakout/scenes.h")
#include "games/spinbreakout/scenes.h"
#define ZV_SPINBREAKOUT_ROW {"spinbreakout", &spinbreakout::registerScenes},
#else
#define ZV_SPINBREAKOUT_ROW
#endif
#if __has_include("games/hexa/scenes.h")
#include "games/hexa/scenes.h"
#define ZV_HEXA_ROW {"hexa", &hexa::registerScenes},
#else
#define ZV_HEXA_ROW
#endif
#if __has_include("games/blockpuzzle/scenes.h")
#include "games/blockpuzzle/scenes.h"
#define ZV_BLOCKPUZZLE_ROW {"match3030", &blockpuzzle::registerScenes},
#else
#define ZV_BLOCKPUZZLE_ROW
#endif
#if __has_include("games/roundball/scenes.h")
#include "games/roundball/scenes.h"
#define ZV_ROUNDBALL_ROW {"roundball", &roundball::registerScenes},
#else
#define ZV_ROUNDBALL_ROW
#endif
#if __has_include("games/mergechain/scenes.h")
#include "games/mergechain/scenes.h"
#define ZV_MERGECHAIN_ROW {"mergechain", &mergechain::registerScenes},
#else
#define ZV_MERGECHAIN_ROW
#endif
#if __has_include("games/720/scenes.h")
#include "games/720/scenes.h"
#define ZV_720_ROW {"720", &run720::registerScenes},
#else
#define ZV_720_ROW
#endif
#if __has_include("games/shootyclocks/scenes.h")
#include "games/shootyclocks/scenes.h"
#define ZV_SHOOTYCLOCKS_ROW {"ShootyClocks", &shootyclocks::registerScenes},
#else
#define ZV_SHOOTYCLOCKS_ROW
#endif

namespace zv::games {

namespace {

struct GameFolder {
  std::string_view key;  // the game table's key of the game the folder builds
  void (*registerScenes)(World&);
};

// The folders in this build. The first row (no key) keeps the array non-empty when none is.
constexpr GameFolder kFolders[] = {
    {"", nullptr},
    ZV_STACK_ROW ZV_SPINBREAKOUT_ROW ZV_HEXA_ROW ZV_BLOCKPUZZLE_ROW ZV_ROUNDBALL_ROW ZV_MERGECHAIN_ROW ZV_720_ROW
        ZV_SHOOTYCLOCKS_ROW};

constexpr bool everyFolderIsATableGame() {
  for (const GameFolder& folder : kFolders)
    if (!folder.key.empty() && !catalog::gameByKey(folder.key)) return false;
  return true;
}
static_assert(everyFolderIsATableGame(), "a game folder registers a game the table does not list");

}  // namespace

std::vector<std::string_view> registerAllGameScenes(World& world) {
  for (const GameFolder& folder : kFolders)
    if (!folder.key.empty()) folder.registerScenes(world);
  std::vector<std::string_view> missing;
  for (const catalog::GameInfo& game : catalog::kGames) {
    if (world.hasScene(game.scene)) continue;
    log::warn("games: \"" + std::string(game.key) + "\" has no scene \"" + std::string(game.scene) +
              "\" in this build; launching it will fail");
    missing.push_back(game.key);
  }
  return missing;
}

}  // namespace zv::games
