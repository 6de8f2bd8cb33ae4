// Rariv azu Vadude's frame costs. (1) One frame of play, headless as in automation (rendering on
// the null device, the UI, 3D bodies), with a 200-block tower standing and the next block
// sliding: the target is under 100 microseconds. (2) A software-rendered 540 x 960 frame of a
// 100-block tower against the hub's own software frame, in the same app world and taken in
// turn so machine load falls on both: the target ratio is 1.25 or less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/scene/hub_scenes.h"
#include "games/registry.h"
#include "games/stack/block_script.h"
#include "games/stack/game_manager6.h"
#include "games/stack/gameplay_controller.h"
#include "games/stack/scenes.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/host/internal/app_host.h"
#include "platform/physics/internal/physics3d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::stack;

constexpr float kFrame = 1.0f / 60.0f;

// Stacks `blocks` blocks dead centre, as perfect taps would.
void buildTower(World& world, int blocks) {
  GameManager6::Instance()->StartGame();
  for (int i = 0; i < 15; ++i) world.step(kFrame);
  GameplayController& play = *GameplayController::Instance();
  for (int i = 0; i < blocks; ++i) {
    const Vec3 base = play.baseBlock->transform().position();
    Vec3 at = play.currentBlock->transform().position();
    at.x = base.x;
    at.z = base.z;
    play.currentBlock->transform().setPosition(at);
    play.Tap();
  }
  // The camera catches up with the top.
  for (int i = 0; i < 600; ++i) world.step(kFrame);
}

void BM_OneFrameOfPlayOn200Blocks(benchmark::State& state) {
  Random::seed(6);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics3D>();
  registerScenes(world);
  world.loadScene(kSceneName);
  world.step(kFrame);
  buildTower(world, 200);
  for (auto _ : state) world.step(kFrame);
  state.counters["blocks"] = 200;
}
BENCHMARK(BM_OneFrameOfPlayOn200Blocks)->Unit(benchmark::kMicrosecond);

// The app's own world (hub and games registered as the executable does), headless.
class AppWorld {
 public:
  AppWorld() {
    dir_ = std::filesystem::temp_directory_path() / ("zv_stack_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    host::AppOptions o;
    o.headless = true;
    o.automation = true;
    o.dataDir = dir_.string();
    o.lang = "en";
    o.clock = "2026-12-23T12:00:00Z";
    o.seed = 6;
    host_ = std::make_unique<host::AppHost>(o);
    games::registerAllGameScenes(host_->world());
    app::registerHubScenes(host_->world());
  }
  ~AppWorld() {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  World& world() { return host_->world(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host_->frame(kFrame);
  }
  void load(const char* scene) {
    world().loadScene(scene);
    frames(90);
  }
  double softwareFrameMs(int count) {
    using clock = std::chrono::steady_clock;
    RenderSystem& render = *RenderSystem::of(world());
    const auto t0 = clock::now();
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(render.renderToImage(world(), 540, 960));
    return std::chrono::duration<double, std::milli>(clock::now() - t0).count() / count;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<host::AppHost> host_;
};

void BM_SoftwareFrameOf100BlocksAgainstTheHub(benchmark::State& state) {
  AppWorld app;
  double hub = 0, tower = 0;
  int rounds = 0;
  for (auto _ : state) {
    app.load("menu");
    app.softwareFrameMs(2);  // caches warm
    hub += app.softwareFrameMs(10);
    app.load(kSceneName);
    buildTower(app.world(), 100);
    app.softwareFrameMs(2);
    tower += app.softwareFrameMs(10);
    ++rounds;
  }
  state.counters["hub_ms"] = hub / rounds;
  state.counters["tower_ms"] = tower / rounds;
  state.counters["ratio"] = tower / hub;
}
BENCHMARK(BM_SoftwareFrameOf100BlocksAgainstTheHub)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
