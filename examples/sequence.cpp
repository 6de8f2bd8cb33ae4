// A sequence: a C++20 coroutine of timed steps, owned by the component that started it and
// resumed by the frame loop after Update. It waits in game time, counts frames, waits for a
// condition, and is stopped with its owner.
#include "examples/example.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace {

using namespace zv;

class TrafficLight : public Component {
 public:
  bool finished = false;

  void start() override {
    look_ = gameObject().getComponent<SpriteRenderer>();
    startSequence(cycle());
  }

 private:
  Sequence cycle() {
    look_->setColor(Color::hex("#FF5C7A"));  // red
    co_await WaitSeconds{0.3f};
    look_->setColor(Color::hex("#F4A300"));  // amber
    co_await WaitFrames{5};
    // A condition the frame loop checks every frame: green 0.2 s of game time after those five frames.
    const double since = Time::time();
    co_await WaitUntil{[since] { return Time::time() - since >= 0.2; }};
    look_->setColor(Color::hex("#2EC4B6"));
    log::info("the light is green");
    finished = true;
    // Then it blinks for as long as the object lives.
    for (;;) {
      co_await WaitSeconds{0.5f};
      transform().setLocalScale({0.8f, 0.8f, 1});
      co_await WaitSeconds{0.5f};
      transform().setLocalScale({1, 1, 1});
    }
  }

  SpriteRenderer* look_ = nullptr;
};

void build(World& world) {
  examples::mainCamera(world);
  GameObject* light = world.createObject("Light");
  light->addComponent<SpriteRenderer>()->setCircle(2.5f);
  light->addComponent<TrafficLight>();
}

bool green(World& world) {
  GameObject* light = world.find("Light");
  return light && light->getComponent<TrafficLight>()->finished;
}

}  // namespace

int main(int argc, char** argv) { return zv::examples::run(argc, argv, {"Sequence", build, green}); }
