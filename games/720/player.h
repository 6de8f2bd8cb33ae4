// The ball. Before its first jump of a run it rests where it was made and the first launch
// pushes it along its own x axis. Touching an obstacle it sticks there and turns with it; the
// next launch pushes it straight away from the obstacle's centre (perfect when that is about
// horizontal to the right). It takes each obstacle's colour, with its trail.
#pragma once

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv {
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace zv

namespace zv::games::run720 {

class GameManager9;
class Obstacle;

class Player : public Component, public ContactListener2D {
 public:
  Player() = default;
  Player(const Player& other);

  float playerSpeed = 2.5f;
  SpriteRenderer* sprite = nullptr;  // set on the template; its copy's own after instantiate
  TrailRenderer* trail = nullptr;
  Vec2 dir{};
  Obstacle* obstacleHit = nullptr;  // the obstacle it sits on; null while it flies or before the first jump
  int maxNumberOfCircles = 2;       // part of the template; the rules don't use it
  GameManager9* gameManager = nullptr;

  void Init(GameManager9* manager, float speed);

  enum class LaunchKind { First, FromObstacle, Perfect };
  // Pushes the ball off (see the file comment); a perfect launch flies exactly along +x.
  LaunchKind Launch();

  // Ball and trail together.
  void SetColor(const Color& color);
  Color color() const;

  // Sticks to the obstacle where the ball is now: it stops and turns with it from here on.
  void AttachTo(Obstacle& obstacle);
  bool isAttached() const { return obstacleHit != nullptr; }
  // The ball has been on screen and no camera sees it any more.
  bool hasLeftView() const;

  void onCollisionEnter2D(const Collision2D& collision) override;
  void onTriggerEnter2D(Collider2D& other) override;
  void update() override;
  void lateUpdate() override;
  void onCloned(const CloneMap& map) override;

 private:
  Rigidbody2D* body() const;
  void followObstacle();

  Vec3 anchor_{};          // where it sits, in the obstacle's space
  float angleOffset_ = 0;  // its rotation relative to the obstacle's
  int launchedFromId_ = -1;  // the obstacle it last left: the touch of leaving is no landing
  bool seen_ = false;
};

}  // namespace zv::games::run720
