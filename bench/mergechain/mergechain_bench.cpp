// Devur Odode's hot paths: the dead-board test that runs after every move (on the game's 5 x 7
// board and on a 10 x 10 one, dead boards being the worst case: every pair is tried), and one
// frame of play, headless, while the hint pulses on an idle board.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/mergechain/dead_board.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/scenes.h"
#include "games/mergechain/ui_manager12.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv::games::mergechain;

// No two equal neighbours: every pair of the four passes is looked at and none grows.
ValueGrid deadBoard(int rows, int columns) {
  ValueGrid g(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) g.set({r, c}, (r + c) % 2);
  return g;
}

// One chain, in the top-left corner, that only the third pass can grow: the scan goes through
// three passes before it finds a move.
ValueGrid liveInTheLastCorner(int rows, int columns) {
  ValueGrid g = deadBoard(rows, columns);
  g.set({0, 0}, 5);
  g.set({1, 0}, 5);
  g.set({0, 1}, 5);
  return g;
}

void deadBoardTest(benchmark::State& state, const ValueGrid& grid) {
  std::vector<zv::games::mergechain::ItemPoint> chain;
  chain.reserve(8);
  for (auto _ : state) {
    bool dead = isDeadBoard(grid, 3, chain);
    benchmark::DoNotOptimize(dead);
  }
}

void BM_DeadBoardTest_5x7_Dead(benchmark::State& s) { deadBoardTest(s, deadBoard(7, 5)); }
void BM_DeadBoardTest_5x7_LiveLate(benchmark::State& s) { deadBoardTest(s, liveInTheLastCorner(7, 5)); }
void BM_DeadBoardTest_10x10_Dead(benchmark::State& s) { deadBoardTest(s, deadBoard(10, 10)); }
void BM_DeadBoardTest_10x10_LiveLate(benchmark::State& s) { deadBoardTest(s, liveInTheLastCorner(10, 10)); }
BENCHMARK(BM_DeadBoardTest_5x7_Dead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeadBoardTest_5x7_LiveLate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeadBoardTest_10x10_Dead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeadBoardTest_10x10_LiveLate)->Unit(benchmark::kMicrosecond);

// The scene as the headless app runs it: null renderer (culling only), UI, physics.
struct PlayingScene {
  PlayingScene() {
    zv::PrefsStore::closeInstance();
    zv::Random::seed(1);
    world.addSystem<zv::RenderSystem>(nullptr);
    world.addSystem<zv::ui::UiSystem>(world);
    world.addSystem<zv::Physics2D>();
    world.registerScene("mergechain", buildScene);
    world.loadScene("mergechain");
    world.step(kFrame);
    UIManager12::instance()->PlayGame();
    world.step(kFrame);
  }
  ~PlayingScene() { zv::PrefsStore::closeInstance(); }
  static constexpr float kFrame = 1.0f / 30;
  zv::World world;
};

// The board's own test on the live scene: the value grid is built from the tiles first.
void BM_GridItemManager_IsDeadBoard_5x7(benchmark::State& state) {
  PlayingScene scene;
  GridItemManager& grid = *GridItemManager::instance();
  grid.LoadBoard(deadBoard(7, 5));
  for (auto _ : state) {
    bool dead = grid.IsDeadBoard();
    benchmark::DoNotOptimize(dead);
  }
}
BENCHMARK(BM_GridItemManager_IsDeadBoard_5x7)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameWithHintPulsing(benchmark::State& state) {
  PlayingScene scene;
  GridItemManager& grid = *GridItemManager::instance();
  // Past the idle wait the hint pulses on, round after round, as long as nobody touches the board.
  for (float t = 0; t < float(grid.waitingTimeSecondToHint) + 0.5f; t += PlayingScene::kFrame) scene.world.step(PlayingScene::kFrame);
  if (grid.itemsCanCombine.empty() || grid.itemsCanCombine.front()->Scale() >= grid.itemScale) {
    state.SkipWithError("the hint is not pulsing");
    return;
  }
  for (auto _ : state) scene.world.step(PlayingScene::kFrame);
}
BENCHMARK(BM_PlayFrameWithHintPulsing)->Unit(benchmark::kMicrosecond);

}  // namespace
