// One frame of Dedu Rorizava in play, headless as in automation: the world with physics,
// rendering on the null device (culling still runs) and the UI, the ball flying among 40 tiles
// (two containers of the 20-tile pyramid) and the ring turning, reversed now and then. The ball's
// hits do no damage here, so the field keeps its 40 tiles however long the run. The target is
// under 100 microseconds a frame.
#include <benchmark/benchmark.h>

#include "games/spinbreakout/break_contain_manager.h"
#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/game_manage15.h"
#include "games/spinbreakout/player_controlle15.h"
#include "games/spinbreakout/scene_content.h"
#include "games/spinbreakout/scenes.h"
#include "games/spinbreakout/ui_manage15.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::spinbreakout;

constexpr float kFrame = 1.0f / 30.0f;  // the game's own frame rate
constexpr Vec2 kTapPoint{540, 1150};

// The pyramid only, and balls that wear nothing down.
void keepFortyTiles(World& world) {
  auto* containers = world.findObjectOfType<BreakContainManager>(true);
  for (GameObject* t : containers->breakContainList)
    if (t->name() == "Pyramid") containers->breakContainList = {t};
  if (auto* ball = world.findObjectOfType<PlayerControlle15>(true)) ball->breakDamage = 0;
}

class Player15 {
 public:
  explicit Player15(World& world) : world_(world) {}
  long restarts = 0, playing = 0;

  void frame() {
    Input& in = world_.input();
    if (pressed_) {
      in.release(0, kTapPoint);
      pressed_ = false;
      world_.step(kFrame);
      return;
    }
    GameManage15* game = GameManage15::Instance();
    if (game->GameState() == GameStat15::GameOver && !restarting_) {
      UIManage15::Instance()->RestartGame();
      restarting_ = true;
      ++restarts;
    }
    if (game->GameState() == GameStat15::Playing) {
      ++playing;
      restarting_ = false;
    }
    if (++frames_ % 45 == 0) {
      in.press(0, kTapPoint);
      pressed_ = true;
    }
    world_.step(kFrame);
  }

 private:
  World& world_;
  long frames_ = 0;
  bool pressed_ = false;
  bool restarting_ = false;
};

int tilesOnField(World& world) { return int(world.findObjectsOfType<BreakableTile>().size()); }

void BM_OneFrameOfPlay(benchmark::State& state) {
  Random::seed(15);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics2D>();
  registerOperations();
  // The game's scene, trimmed as it is built, so that even a restart's first frame spawns pyramids.
  world.registerScene(kSceneName, [](World& w) {
    buildScene(w);
    keepFortyTiles(w);
  });
  world.loadScene(kSceneName);
  world.step(kFrame);
  UIManage15::Instance()->StartGame();
  Player15 bot(world);
  for (int i = 0; i < 90; ++i) bot.frame();  // launched, the containers slid in
  bot.restarts = bot.playing = 0;
  long tiles = 0, samples = 0;
  for (auto _ : state) {
    bot.frame();
    if (++samples % 64 == 0) {
      state.PauseTiming();
      tiles += tilesOnField(world);
      state.ResumeTiming();
    }
  }
  state.counters["tiles"] = samples >= 64 ? double(tiles) / double(samples / 64) : double(tilesOnField(world));
  state.counters["playing"] = double(bot.playing) / double(state.iterations());
  state.counters["runs"] = double(bot.restarts + 1);
}
BENCHMARK(BM_OneFrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
