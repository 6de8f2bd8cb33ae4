// A physics body: a ball with a dynamic body falls under gravity onto a static floor, bounces,
// and turns green on its first contact. Bodies are stepped in the fixed step, before Update.
#include "examples/example.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace {

using namespace zv;

// Contacts arrive as component callbacks on both objects of the contact.
class Bouncer : public Component, public ContactListener2D {
 public:
  bool landed = false;

  void onCollisionEnter2D(const Collision2D&) override {
    if (landed) return;
    landed = true;
    gameObject().getComponent<SpriteRenderer>()->setColor(Color::hex("#2EC4B6"));
    log::info("the ball touched the floor");
  }
};

void build(World& world) {
  world.setSceneGravity2D({0, -9.81f});
  examples::mainCamera(world);

  GameObject* floor = world.createObject("Floor");
  floor->transform().setPosition({0, -4, 0});
  floor->addComponent<SpriteRenderer>()->setRectangle({6, 0.4f});
  floor->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
  floor->addComponent<BoxCollider2D>()->setSize({6, 0.4f});

  GameObject* ball = world.createObject("Ball");
  ball->transform().setPosition({0, 3, 0});
  auto* look = ball->addComponent<SpriteRenderer>();
  look->setCircle(1);
  look->setColor(Color::hex("#FF5C7A"));
  auto* body = ball->addComponent<Rigidbody2D>();
  body->setVelocity({0.5f, 0});
  auto* shape = ball->addComponent<CircleCollider2D>();
  shape->setRadius(0.5f);
  shape->setBounciness(0.6f);
  ball->addComponent<Bouncer>();
}

bool landed(World& world) {
  GameObject* ball = world.find("Ball");
  return ball && ball->getComponent<Bouncer>()->landed;
}

}  // namespace

int main(int argc, char** argv) { return zv::examples::run(argc, argv, {"PhysicsBody", build, landed}); }
