/*
 * Moves the ball between two states: carried by an obstacle or flying under physics. Launch()
 * frees the body and gives it one impulse; a collision with another obstacle attaches it again and
 * tells the game manager. While obstacleHit is set the body is kinematic, and lateUpdate() places
 * it from an anchor stored in the obstacle's space.
 */
#include "games/720/player.h"

#include "games/720/game_manager.h"
#include "games/720/launch_rule.h"
#include "games/720/obstacle.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::run720 {

// Copies the setup only. What belongs to a flight or landing, such as obstacleHit and seen_,
// starts afresh in the copy.
Player::Player(const Player& other)
    : Component(other),
      playerSpeed(other.playerSpeed),
      sprite(other.sprite),
      trail(other.trail),
      maxNumberOfCircles(other.maxNumberOfCircles),
      gameManager(other.gameManager) {}

// The copied pointers still refer to the original's parts; without this, SetColor() would paint
// those.
void Player::onCloned(const CloneMap& map) {
  sprite = map.remap(sprite);
  trail = map.remap(trail);
}

void Player::Init(GameManager9* manager, float speed) {
  gameManager = manager;
  playerSpeed = speed;
}

Rigidbody2D* Player::body() const { return gameObject().getComponent<Rigidbody2D>(); }

Player::LaunchKind Player::Launch() {
  Rigidbody2D* rb = body();
  // With no obstacle to push off from, the ball goes the way it faces.
  if (!obstacleHit) {
    const Vec3 facing = transform().right();
    dir = Vec2{facing.x, facing.y};
    if (rb) rb->addForce(dir * playerSpeed, ForceMode2D::Impulse);
    return LaunchKind::First;
  }
  Obstacle& from = *obstacleHit;
  obstacleHit = nullptr;
  launchedFromId_ = from.id;
  const Vec3 away = transform().position() - from.transform().position();
  dir = Vec2{away.x, away.y}.normalized();
  LaunchKind kind = LaunchKind::FromObstacle;
  // An offset of (1, 0.05) normalizes to about (0.999, 0.05) and is perfect, so it is straightened
  // to (1, 0). With (1, 0.2), y is about 0.196 and the direction stays as it is.
  if (isPerfectLaunch(dir)) {
    dir = {1, 0};
    kind = LaunchKind::Perfect;
  }
  if (rb) {
    // A kinematic body ignores forces, so this must come before the impulse.
    rb->setKinematic(false);
    rb->setVelocity({0, 0});
    rb->addForce(dir * playerSpeed, ForceMode2D::Impulse);
  }
  return kind;
}

void Player::AttachTo(Obstacle& obstacle) {
  obstacleHit = &obstacle;
  if (Rigidbody2D* rb = body()) {
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    // Carried by the obstacle from now on, not by the solver.
    rb->setKinematic(true);
  }
  const Transform& t = obstacle.transform();
  anchor_ = t.inverseTransformPoint(transform().position());
  // With the ball at 30 degrees and the obstacle at 100 the offset is -70; once the obstacle
  // reaches 120, the ball is set to 50.
  angleOffset_ = transform().eulerAngles().z - t.eulerAngles().z;
}

void Player::followObstacle() {
  if (!obstacleHit) return;
  if (obstacleHit->gameObject().isDestroyed()) {
    // Its obstacle is going away under it: the ball is left where it is, free.
    obstacleHit = nullptr;
    if (Rigidbody2D* rb = body()) rb->setKinematic(false);
    return;
  }
  const Transform& t = obstacleHit->transform();
  const Vec3 at = t.transformPoint(anchor_);
  transform().setPosition({at.x, at.y, transform().position().z});
  transform().setEulerAngles({0, 0, t.eulerAngles().z + angleOffset_});
}

void Player::SetColor(const Color& c) {
  if (sprite) sprite->setColor(c);
  if (trail) trail->setColor(c);
}

Color Player::color() const { return sprite ? sprite->color() : Color::white(); }

// A new ball may not have been drawn yet, so it must be seen once before being out of view counts.
bool Player::hasLeftView() const { return seen_ && sprite && !sprite->isVisible(); }

void Player::onCollisionEnter2D(const Collision2D& collision) {
  if (obstacleHit || !collision.compareTag("Obstacle")) return;
  auto* obstacle = collision.otherObject->getComponent<Obstacle>();
  // Touching the obstacle just left is no landing. An id still works after that obstacle is gone.
  if (!obstacle || obstacle->id == launchedFromId_) return;
  // Rest on the surface rather than inside it, whatever the step's overlap was.
  for (const ContactPoint2D& p : collision.contacts)
    if (p.separation < 0) {
      transform().translate(Vec3{p.normal.x, p.normal.y, 0} * -p.separation);
      break;
    }
  // Comes after the shift out of the surface, because the anchor is taken from the current
  // position.
  AttachTo(*obstacle);
  if (gameManager) gameManager->PlayerLanded(*this, *obstacle);
}

void Player::onTriggerEnter2D(Collider2D& other) {
  // A coin already marked destroyed can still touch the ball; the check keeps it from scoring
  // twice.
  if (!other.gameObject().compareTag("Coin") || other.gameObject().isDestroyed()) return;
  if (gameManager) gameManager->CoinPicked(other.gameObject());
}

void Player::update() {
  if (sprite && sprite->isVisible()) seen_ = true;
}

// Runs after the obstacles have turned in update(), so the ball does not trail a frame behind.
void Player::lateUpdate() { followObstacle(); }

}  // namespace zv::games::run720
