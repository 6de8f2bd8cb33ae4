// What the 2D physics costs a frame: a fixed step of a pile of bodies (contacts and their
// callbacks included), and a ray cast, which first brings every collider in line with its
// transform.
#include <benchmark/benchmark.h>

#include "platform/engine/internal/world.h"
#include "platform/physics/internal/colliders2d.h"
#include "platform/physics/internal/physics2d.h"

namespace zv {
namespace {

struct CountContacts : Component, ContactListener2D {
  int stays = 0;
  void onCollisionStay2D(const Collision2D&) override { ++stays; }
};

void buildPile(World& world, int count) {
  GameObject* floor = world.createObject("floor");
  floor->addComponent<EdgeCollider2D>()->setPoints({{-100, 0}, {100, 0}});
  for (int i = 0; i < count; ++i) {
    GameObject* o = world.createObject("box");
    o->transform().setPosition({static_cast<float>(i % 40) * 1.1f - 22, 0.5f + static_cast<float>(i / 40) * 1.05f, 0});
    o->addComponent<Rigidbody2D>();
    o->addComponent<BoxCollider2D>();
    o->addComponent<CountContacts>();
  }
}

void BM_StepPileOfBoxes(benchmark::State& state) {
  World world;
  world.addSystem<Physics2D>();
  buildPile(world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) world.step(0.02f);  // settle: a resting pile, as a level sits
  for (auto _ : state) world.step(0.02f);
  state.SetLabel("one frame, one fixed step");
}
BENCHMARK(BM_StepPileOfBoxes)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastAmongStaticTiles(benchmark::State& state) {
  World world;
  world.addSystem<Physics2D>();
  int side = static_cast<int>(state.range(0));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      GameObject* tile = world.createObject("tile");
      tile->transform().setPosition({x * 1.0f, y * 1.0f, 0});
      tile->addComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
    }
  float x = 0;
  for (auto _ : state) {
    x = x > side ? 0 : x + 0.37f;
    benchmark::DoNotOptimize(Physics2D::raycast({x, 0.1f}, {0, 0}, 1));
  }
  state.SetLabel("tap test on a board of side² tiles");
}
BENCHMARK(BM_RaycastAmongStaticTiles)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
