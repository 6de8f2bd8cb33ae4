// One frame of Darar Aziz in play, headless as in automation: the world with physics, rendering
// on the null device and the UI, a full ring of spikes on the wall (36 at a score of 93, one
// every 10 degrees, and more as the ball takes points on its way), the arena turning under a held arrow key and the ball in flight. A ring is
// replaced every second, as a bounce does, so spikes sink into the pool and grow out of it all
// the while. The ball is turned back before it reaches the spikes: a game over would end the
// frame being measured. The target is under 100 microseconds a frame.
#include <benchmark/benchmark.h>

#include "games/roundball/game_manager20.h"
#include "games/roundball/scenes.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/rigidbody2d.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using namespace zv;
using namespace zv::games::roundball;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFullRingScore = 93;
constexpr float kTurnBack = 1.6f;  // the ball's distance from the centre where it is sent back

void BM_OneFrameOfPlayWithAFullRing(benchmark::State& state) {
  Random::seed(20);
  World world;
  world.addSystem<RenderSystem>();
  world.addSystem<ui::UiSystem>(world);
  world.addSystem<Physics2D>();
  registerScenes(world);
  world.loadScene(kPlaySceneName);
  for (int i = 0; i < 90; ++i) world.step(kFrame);  // past the opening ring
  GameManager20& game = *GameManager20::current();
  game.Score = kFullRingScore;
  game.StartSpikeRing();
  for (int i = 0; i < 40; ++i) world.step(kFrame);
  auto* ball = game.Ball->getComponent<Rigidbody2D>();
  ball->setVelocity({1.2f, -3.0f});
  world.input().keyDown(Key::Right);
  long frames = 0;
  for (auto _ : state) {
    const Vec2 at = ball->position();
    if (at.length() > kTurnBack && at.dot(ball->velocity()) > 0) ball->setVelocity(ball->velocity() * -1.0f);
    if (++frames % 60 == 0) game.StartSpikeRing();
    world.step(kFrame);
  }
  state.counters["spikes"] = static_cast<double>(game.ActiveSpikes.size());
  state.counters["alive"] = game.gameOver() ? 0 : 1;
}
BENCHMARK(BM_OneFrameOfPlayWithAFullRing)->Unit(benchmark::kMicrosecond);

}  // namespace
