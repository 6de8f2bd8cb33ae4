// One frame of the engine's own work: 1,000 active objects each with an updating component, and
// 10,000 sequences waiting on the next frame.
#include <benchmark/benchmark.h>

#include "platform/engine/internal/world.h"

namespace {

struct Spinner : zv::Component {
  float speed = 90;
  void update() override {
    auto& t = transform();
    t.setLocalEulerAngles(t.localEulerAngles() + zv::Vec3{0, 0, speed * zv::Time::deltaTime()});
  }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
  zv::World world;
  for (int i = 0; i < 1000; ++i) {
    auto* o = world.createObject("spinner");
    o->transform().setPosition({float(i % 40), float(i / 40), 0});
    o->addComponent<Spinner>();
  }
  world.step(1.0f / 60);
  for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

zv::Sequence tick(long& counter) {
  for (;;) {
    ++counter;
    co_await zv::NextFrame{};
  }
}

struct Host : zv::Component {};

void BM_Resume10000WaitingSequences(benchmark::State& state) {
  zv::World world;
  auto* host = world.createObject("host")->addComponent<Host>();
  long counter = 0;
  for (int i = 0; i < 10000; ++i) host->startSequence(tick(counter));
  world.step(1.0f / 60);
  for (auto _ : state) {
    // Only the resume pass: the frame's other work is measured above.
    world.time().frameCount++;
    world.sequences().resumeAfterUpdate();
  }
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume10000WaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
