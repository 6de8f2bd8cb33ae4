// One frame of an Endless board of Dedeve Zariza, headless as in automation: fifteen clocks
// turning, a bullet in flight most of the time (physics triggers against every clock and the
// walls), the HUD. And the level lookup over the shipped level file, which the menu and every
// Quest start run.
#include <benchmark/benchmark.h>

#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "games/shootyclocks/scenes.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::shootyclocks;

constexpr float kFrame = 1.0f / 60.0f;

void BM_OneFrameOfEndless(benchmark::State& state) {
  Random::seed(15);
  PrefsStore::instance().space("ShootyClocks").setInt("MutePreference", 1);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics2D>();
  registerScenes(world);
  GameSession::gameMode = GameMode::Endless;
  world.loadScene(kGameSceneName);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  GameManager::Instance()->ShowWalls();
  long frames = 0, restarts = 0;
  for (auto _ : state) {
    GameManager* game = GameManager::Instance();
    if (game->gameOver) {
      // A fresh board after each miss, out of the timed frame's way.
      state.PauseTiming();
      world.loadScene(kGameSceneName);
      for (int i = 0; i < 30; ++i) world.step(kFrame);
      GameManager::Instance()->ShowWalls();
      ++restarts;
      state.ResumeTiming();
      continue;
    }
    if (++frames % 40 == 0) game->HandleShootButton();
    world.step(kFrame);
  }
  state.counters["restarts"] = double(restarts);
}
BENCHMARK(BM_OneFrameOfEndless);

void BM_LookUpTheLastLevel(benchmark::State& state) {
  const auto& entries = LevelScroller::entries();
  const int last = levelCount(entries);
  for (auto _ : state) benchmark::DoNotOptimize(LevelManager::LoadLevelData(last, entries));
  state.counters["levels"] = last;
}
BENCHMARK(BM_LookUpTheLastLevel);

}  // namespace
