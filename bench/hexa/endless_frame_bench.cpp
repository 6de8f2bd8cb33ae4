// One frame of Zuro's endless run, headless as in automation: the world with physics (the hexagon
// resting on the tower, sixty pieces in the tower), rendering on the null device and the UI. The
// target is under 200 microseconds a frame.
#include <benchmark/benchmark.h>

#include "games/hexa/endless_game.h"
#include "games/hexa/hexagon.h"
#include "games/hexa/pieces.h"
#include "games/hexa/scenes.h"
#include "games/hexa/tower_parts.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/system/internal/system_services.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::hexa;

constexpr float kFrame = 1.0f / 60.0f;

int activePieces(const EndlessGame& game) {
  int n = 0;
  for (BlockScript* b : game.blocks())
    if (b->gameObject().activeSelf()) n += b->activePieceCount();
  return n;
}

void BM_OneFrameOfEndlessPlay(benchmark::State& state) {
  char pattern[] = "/tmp/zv-hexa-bench-XXXXXX";
  sys::SystemOptions options;
  if (::mkdtemp(pattern)) options.dataDir = pattern;
  options.headless = true;
  options.virtualClock = true;
  sys::SystemServices::install(std::make_unique<sys::SystemServices>(options));
  Random::seed(60);
  {
    World world;
    world.addSystem<RenderSystem>();
    world.addSystem<ui::UiSystem>(world);
    world.addSystem<Physics2D>();
    registerScenes(world);
    world.loadScene(kEndlessSceneName);
    world.step(kFrame);
    auto* game = world.findObjectOfType<EndlessGame>();
    // More blocks under the first ones, until the tower holds sixty pieces.
    float y = -kBlockPitch * 4;
    while (activePieces(*game) < 60) {
      game->SpawnBlock({0, y, 0});
      y -= kBlockPitch;
    }
    for (int i = 0; i < 90; ++i) world.step(kFrame);  // the hexagon drops and settles
    // Kept awake, so every frame solves its contacts rather than letting it sleep on the tower.
    Rigidbody2D* hexagon = game->hexagon->body();
    for (auto _ : state) {
      hexagon->wakeUp();
      world.step(kFrame);
    }
    state.counters["pieces"] = activePieces(*game);
    state.counters["hexagonY"] = game->hexagon->transform().position().y;
  }
  sys::SystemServices::uninstall();
}
BENCHMARK(BM_OneFrameOfEndlessPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
