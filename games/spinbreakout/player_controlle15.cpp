#include "games/spinbreakout/player_controlle15.h"

#include "games/kit/follow_camera.h"
#include "games/kit/score_managers.h"
#include <cmath>

#include "games/spinbreakout/breakable_tile.h"
#include "games/spinbreakout/resize_boundary.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::spinbreakout {

namespace {
constexpr float kStraightDot = 0.99f;
constexpr float kDeflectorScale = 0.5f;
constexpr float kRandomReach = 1.01f;
}  // namespace

Vec2 mirror(Vec2 v, Vec2 n) { return v - n * (2 * v.dot(n)); }

PlayerControlle15::PlayerControlle15(const PlayerControlle15& other)
    : Component(other),
      moveForce(other.moveForce),
      canMove(other.canMove),
      breakDamage(other.breakDamage),
      timeDelay(other.timeDelay),
      timeDelaySameMoveDir(other.timeDelaySameMoveDir),
      timeDelayNoTile(other.timeDelayNoTile),
      changeDirObject(other.changeDirObject) {}

Rigidbody2D* PlayerControlle15::body() const { return gameObject().getComponent<Rigidbody2D>(); }

void PlayerControlle15::fixedUpdate() {
  if (dead_) return;
  const float step = Time::fixedDeltaTime();
  Rigidbody2D* rb = body();
  if (canMove) keepInField();
  if (canMove && rb) {
    const Vec3 dir = moveDirection.normalized();
    rb->setVelocity(Vec2{dir.x, dir.y} * (moveForce * step));
  }
  // The velocity the next step flies with: what a contact in that step mirrors, whatever the
  // solver made of it.
  if (rb) lastFrameVelocity = rb->velocity();
  stuckCheck(step);
  if (canMove) {
    timeCountNoTile += step;
    if (timeCountNoTile > timeDelayNoTile) {
      DropDeflector();
      timeCountNoTile = 0;
    }
  }
}

// A container sliding in over a ball by the border can squeeze it through the border's line, out
// of everything's reach, where it would fly for ever. Such a ball is put back just inside, flying
// back in.
void PlayerControlle15::keepInField() {
  if (!border || !border->isBuilt()) return;
  const Rect f = border->field();
  const Vec3 at = transform().position();
  constexpr float kInset = 0.3f;
  // Along one axis: back inside with the way along that axis pointing in.
  auto fold = [](float& p, float& dir, float low, float high) {
    if (p < low) {
      p = low + kInset;
      dir = std::abs(dir);
    } else if (p > high) {
      p = high - kInset;
      dir = -std::abs(dir);
    }
  };
  Vec3 back = at;
  fold(back.x, moveDirection.x, f.x, f.x + f.w);
  fold(back.y, moveDirection.y, f.y, f.y + f.h);
  if (back.x != at.x || back.y != at.y) transform().setPosition(back);
}

void PlayerControlle15::stuckCheck(float step) {
  const Vec3 dir = moveDirection.normalized();
  auto guard = [&](float along, float& timer) {
    if (along <= kStraightDot) {
      timer = 0;
      return;
    }
    timer += step;
    if (timer > timeDelay) {
      DropDeflector();
      timer = 0;
    }
  };
  guard(dir.x, timeCountSameRightVector);
  guard(dir.y, timeCountSameUpvector);
}

GameObject* PlayerControlle15::DropDeflector() {
  if (!changeDirObject) return nullptr;
  GameObject* d = world().instantiate(*changeDirObject);
  if (!d) return nullptr;
  const Vec3 at = transform().position();
  d->transform().setPosition({at.x, at.y, 0});
  d->transform().setLocalScale({kDeflectorScale, kDeflectorScale, kDeflectorScale});
  d->setActive(true);
  return d;
}

void PlayerControlle15::mirrorAbout(const ContactPoint2D& contact) {
  // A ball touching something in its very first step has flown no step yet: its way is the one
  // it was given, not a standstill that would stop it for good.
  const Vec2 incoming = lastFrameVelocity.length() > 1e-6f ? lastFrameVelocity : Vec2{moveDirection.x, moveDirection.y};
  const Vec2 out = mirror(incoming, contact.normal);
  moveDirection = {out.x, out.y, 0};
}

void PlayerControlle15::Die() {
  if (dead_) return;
  dead_ = true;
  canMove = false;
  if (Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
  if (auto* camera = world().findObjectOfType<tovik::CameraControlle15>()) {
    if (camera->playerTransform == &transform()) camera->playerTransform = nullptr;
    camera->shakeAmount = kDeathShake;
    camera->ShakeCamera();
  }
  PlayerDied.raise();
  world().destroy(&gameObject());
}

void PlayerControlle15::onCollisionEnter2D(const Collision2D& c) {
  if (c.compareTag(kDeadlyTag)) Die();
  if (c.contacts.empty()) return;
  const ContactPoint2D& contact = c.contacts.front();
  if (c.compareTag(kBoundaryTag)) {
    countStayBoundary = 0;
    mirrorAbout(contact);
  } else if (c.compareTag(kBouncerTag)) {
    mirrorAbout(contact);
  } else if (c.compareTag(kTileTag)) {
    countStayBreakable = 0;
    timeCountNoTile = 0;
    mirrorAbout(contact);
    if (auto* tile = c.otherObject->getComponentInParent<BreakableTile>()) tile->Lower(breakDamage);
    if (tovik::ScoreManage15* score = tovik::ScoreManage15::Instance()) score->AddScore(1);
  } else if (c.compareTag(kDeflectorTag)) {
    const Vec2 random = Vec2{Random::range(-kRandomReach, kRandomReach), Random::range(-kRandomReach, kRandomReach)}.normalized();
    const Vec2 out = mirror(random, contact.normal);
    moveDirection = {out.x, out.y, 0};
    world().destroy(c.otherObject, kDeflectorLinger);
  }
}

void PlayerControlle15::onCollisionStay2D(const Collision2D& c) {
  const float step = Time::fixedDeltaTime();
  if (c.compareTag(kBoundaryTag)) {
    countStayBoundary += step;
    if (countStayBoundary > timeDelaySameMoveDir) {
      moveDirection = moveDirection * -1.0f;
      countStayBoundary = 0;
      DropDeflector();
    }
  } else if (c.compareTag(kTileTag)) {
    countStayBreakable += step;
    if (countStayBreakable > timeDelaySameMoveDir) {
      moveDirection = moveDirection * -1.0f;
      countStayBreakable = 0;
      timeCountNoTile = 0;
      DropDeflector();
      if (auto* tile = c.otherObject->getComponentInParent<BreakableTile>()) tile->Lower(breakDamage);
    }
  }
}

}  // namespace zv::games::spinbreakout
