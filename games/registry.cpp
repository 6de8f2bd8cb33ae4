#include "games/registry.h"

// A game joins the build when its folder exists; the registry picks up its scenes header.
#if __has_include("games/stack/scenes.h")
#include "games/stack/scenes.h"
#define ZV_HAS_STACK 1
#endif
#if __has_include("games/spinbreakout/scenes.h")
#include "games/spinbreakout/scenes.h"
#define ZV_HAS_SPINBREAKOUT 1
#endif
#if __has_include("games/hexa/scenes.h")
#include "games/hexa/scenes.h"
#define ZV_HAS_HEXA 1
#endif
#if __has_include("games/blockpuzzle/scenes.h")
#include "games/blockpuzzle/scenes.h"
#define ZV_HAS_BLOCKPUZZLE 1
#endif
#if __has_include("games/roundball/scenes.h")
#include "games/roundball/scenes.h"
#define ZV_HAS_ROUNDBALL 1
#endif
#if __has_include("games/mergechain/scenes.h")
#include "games/mergechain/scenes.h"
#define ZV_HAS_MERGECHAIN 1
#endif
#if __has_include("games/720/scenes.h")
#include "games/720/scenes.h"
#define ZV_HAS_720 1
#endif
#if __has_include("games/shootyclocks/scenes.h")
#include "games/shootyclocks/scenes.h"
#define ZV_HAS_SHOOTYCLOCKS 1
#endif

namespace zv::games {

void registerAllGameScenes([[maybe_unused]] World& world) {
#ifdef ZV_HAS_STACK
  stack::registerScenes(world);
#endif
#ifdef ZV_HAS_SPINBREAKOUT
  spinbreakout::registerScenes(world);
#endif
#ifdef ZV_HAS_HEXA
  hexa::registerScenes(world);
#endif
#ifdef ZV_HAS_BLOCKPUZZLE
  blockpuzzle::registerScenes(world);
#endif
#ifdef ZV_HAS_ROUNDBALL
  roundball::registerScenes(world);
#endif
#ifdef ZV_HAS_MERGECHAIN
  mergechain::registerScenes(world);
#endif
#ifdef ZV_HAS_720
  run720::registerScenes(world);
#endif
#ifdef ZV_HAS_SHOOTYCLOCKS
  shootyclocks::registerScenes(world);
#endif
}

}  // namespace zv::games
