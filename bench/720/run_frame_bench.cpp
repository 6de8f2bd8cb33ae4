// One frame of 720 in play, headless as in automation: the world with physics, rendering on the
// null device (culling still runs, for the visibility test) and the UI, with the ball flying,
// landing and turning. The target is well under 100 microseconds a frame.
#include <benchmark/benchmark.h>

#include "games/720/game_manager.h"
#include "games/720/player.h"
#include "games/720/scenes.h"
#include "games/720/ui_manager.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::run720;

constexpr float kFrame = 1.0f / 60.0f;

// Keeps a run going: a tap every second and a half (a flight, a landing, some turning), and a
// restart after each game over.
class Player720 {
 public:
  explicit Player720(World& world) : world_(world) {}
  long restarts = 0, playing = 0;

  void frame() {
    Input& in = world_.input();
    if (released_) {
      // A press lasts one frame; the next one lifts the finger.
      in.release(0, kTapPoint);
      released_ = false;
      world_.step(kFrame);
      return;
    }
    auto* ui = world_.findObjectOfType<UIManager9>();
    if (ui->state() == GameState9::GAMEOVER) {
      world_.findObjectOfType<GameManager9>()->RestartGame();
      ++restarts;
    }
    if (ui->state() == GameState9::PLAYING) ++playing;
    if (++frames_ % 90 == 0 || ui->state() == GameState9::MENU) {
      in.press(0, kTapPoint);
      released_ = true;
    }
    world_.step(kFrame);
  }

 private:
  static constexpr Vec2 kTapPoint{540, 900};
  World& world_;
  long frames_ = 0;
  bool released_ = false;
};

void BM_OneFrameOfPlay(benchmark::State& state) {
  Random::seed(720);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics2D>();
  registerScenes(world);
  world.loadScene(kGameSceneName);
  Player720 bot(world);
  for (int i = 0; i < 120; ++i) bot.frame();  // into play, past the first layout
  bot.restarts = bot.playing = 0;
  for (auto _ : state) bot.frame();
  // How much of the time was play, and how many runs it took.
  state.counters["playing"] = benchmark::Counter(static_cast<double>(bot.playing) / static_cast<double>(state.iterations()));
  state.counters["runs"] = static_cast<double>(bot.restarts + 1);
}
BENCHMARK(BM_OneFrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
