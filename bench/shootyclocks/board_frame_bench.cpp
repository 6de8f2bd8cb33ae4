// One frame of an Endless board of Dedeve Zariza, headless as in automation: fifteen clocks
// turning, a bullet in flight in every timed frame (physics triggers against every clock and the
// walls), the HUD. The level lookup over the shipped level file, which every Quest start runs, and
// the whole file read from the assets folder and every entry parsed, as the menu's first grid and
// the editor's every load do.
#include <benchmark/benchmark.h>

#include "games/shootyclocks/bullet_controller.h"
#include "games/shootyclocks/clock_controller.h"
#include "games/shootyclocks/game_manager.h"
#include "games/shootyclocks/gameplay_ui.h"
#include "games/shootyclocks/level_file.h"
#include "games/shootyclocks/scenes.h"
#include "platform/system/system.h"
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

// A fresh Endless board, grown in, walls up, with a bullet leaving the shooter's arrow while the
// shooter stays: fifteen clocks and a bullet in flight.
void freshBoardWithABullet(World& world) {
  world.loadScene(kGameSceneName);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  GameManager& game = *GameManager::Instance();
  game.ShowWalls();
  ClockController* shooter = game.shootingClock();
  const Vec2 tip = shooter->tipPosition();
  GameObject* bullet = world.instantiate(*game.bulletTemplate, {tip.x, tip.y, 0}, {0, 0, 0});
  bullet->getComponent<BulletController>()->movingDirection = shooter->arrowDirection();
}

void BM_OneFrameOfEndlessWithABulletInFlight(benchmark::State& state) {
  Random::seed(15);
  PrefsStore::instance().space("ShootyClocks").setInt("MutePreference", 1);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics2D>();
  registerScenes(world);
  GameSession::gameMode = GameMode::Endless;
  freshBoardWithABullet(world);
  long restarts = 0;
  std::size_t clocks = GameManager::Instance()->clocks().size();
  for (auto _ : state) {
    if (world.findObjectsOfType<BulletController>().empty() || GameManager::Instance()->gameOver) {
      // The bullet landed or left: a fresh board, out of the timed frames' way.
      state.PauseTiming();
      freshBoardWithABullet(world);
      clocks = GameManager::Instance()->clocks().size();
      ++restarts;
      state.ResumeTiming();
    }
    world.step(kFrame);
  }
  state.counters["clocks"] = double(clocks);
  state.counters["restarts"] = double(restarts);
}
BENCHMARK(BM_OneFrameOfEndlessWithABulletInFlight)->Unit(benchmark::kMicrosecond);

void BM_LookUpTheLastLevel(benchmark::State& state) {
  const auto& entries = LevelScroller::entries();
  const int last = levelCount(entries);
  for (auto _ : state) benchmark::DoNotOptimize(LevelManager::LoadLevelData(last, entries));
  state.counters["levels"] = last;
}
BENCHMARK(BM_LookUpTheLastLevel);

void BM_LoadAndParseTheWholeLevelFile(benchmark::State& state) {
  const auto& resources = sys::SystemServices::instance().resources;
  int levels = 0;
  for (auto _ : state) {
    const std::optional<std::string> text = resources.load(kLevelsResource);
    if (!text) {
      state.SkipWithError("no LevelsData resource");
      return;
    }
    const auto pieces = splitEntries(*text);
    levels = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) levels += levelFromJson(pieces[i]).has_value();
    benchmark::DoNotOptimize(levels);
  }
  state.counters["levels"] = levels;
}
BENCHMARK(BM_LoadAndParseTheWholeLevelFile)->Unit(benchmark::kMicrosecond);

}  // namespace
