// A tween: a square slides in from the left with an eased move, then swings between two points
// for ever while pulsing its colour. A tween belongs to the object it animates and stops with it.
#include "examples/example.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace {

using namespace zv;

// Set once the slide-in has ended; the smoke run waits for it.
struct SlideIn : Component {
  bool arrived = false;
};

void build(World& world) {
  examples::mainCamera(world);

  GameObject* square = world.createObject("Square");
  square->transform().setPosition({-6, 0, 0});
  auto* look = square->addComponent<SpriteRenderer>();
  look->setRoundedRectangle({1.5f, 1.5f}, 0.3f);
  look->setColor(Color::hex("#3A86FF"));
  auto* state = square->addComponent<SlideIn>();

  tween::moveTo(square->transform(), {-2, 0, 0}, 0.5f).ease(Ease::OutBack).onComplete([square, look, state] {
    state->arrived = true;
    tween::moveTo(square->transform(), {2, 0, 0}, 1.2f).ease(Ease::InOutSine).loops(-1, LoopMode::PingPong);
    tween::colorTo(*look, Color::hex("#FF8A3D"), 0.6f).loops(-1, LoopMode::PingPong);
  });
}

bool arrived(World& world) {
  GameObject* square = world.find("Square");
  return square && square->getComponent<SlideIn>()->arrived;
}

}  // namespace

int main(int argc, char** argv) { return zv::examples::run(argc, argv, {"Tween", build, arrived}); }
