/*
 * Turns one clock's hand or arrow, shows the clock in its present role and animates its size. The
 * clock joins the game manager's list in awake and leaves it in onDestroy; bullet touches are
 * passed to the manager, which decides what follows. After the role or type changes, refreshLook
 * has to run to bring the sprites in line. Growing, shrinking and bouncing share one sequence
 * handle and the resting scale.
 */
#include "games/shootyclocks/clock_controller.h"

#include <cmath>

#include "games/shootyclocks/bullet_controller.h"
#include "games/shootyclocks/game_manager.h"

namespace zv::games::shootyclocks {
namespace {

void tintTree(GameObject& root, const Color& color) {
  for (auto* s : root.getComponentsInChildren<SpriteRenderer>(true)) s->setColor(color);
}

float zAngle(const GameObject* o) { return o ? o->transform().localEulerAngles().z : 0; }

void setZAngle(GameObject* o, float degrees) {
  if (o) o->transform().setLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void ClockController::awake() {
  restScale_ = transform().localScale();
  if (GameManager* game = GameManager::Instance()) game->addClock(*this);
}

void ClockController::onDestroy() {
  if (GameManager* game = GameManager::Instance()) game->forgetClock(*this);
}

// Each part pointer is looked up in the map so that a clone works on its own parts; a new part
// field needs a line here too.
void ClockController::onCloned(const CloneMap& map) {
  body = map.remap(body);
  circle = map.remap(circle);
  arrow = map.remap(arrow);
  other = map.remap(other);
  ticks = map.remap(ticks);
  for (auto*& s : symbols) s = map.remap(s);
}

void ClockController::update() {
  // The speed is read every frame, so the speed events act at once.
  const float sign = arrowRotatingDirection == ArrowRotatingDirection::COUNTER_CLOCKWISE ? 1.0f : -1.0f;
  // Counter-clockwise is a positive z turn: at speed 100 a frame of 0.02 s adds 2 degrees, and a
  // clockwise clock loses 2.
  const float step = arrowRotatingSpeed * sign * Time::deltaTime();
  if (isShootingClock) setZAngle(arrow, zAngle(arrow) + step);
  else if (clockType == ClockType::NORMAL) setZAngle(other, zAngle(other) + step);
}

void ClockController::onTriggerEnter2D(Collider2D& touched) {
  auto* bullet = touched.gameObject().getComponent<BulletController>();
  // A bullet overlapping two clocks counts once: the manager sets stop on the first touch, and the
  // second is dropped here.
  if (!bullet || bullet->stop) return;
  if (GameManager* game = GameManager::Instance()) game->bulletTouchedClock(*this, *bullet);
}

void ClockController::refreshLook() {
  const Color tint = GameManager::Instance() ? GameManager::Instance()->color : Color::hex("#4CC9F0");
  if (isShootingClock) {
    if (other) other->setActive(false);
    if (ticks) ticks->setActive(false);
    if (arrow) arrow->setActive(true);
    if (circle) circle->setActive(true);
    if (body) body->setColor(Color::hex("#15112E"));
    if (circle) tintTree(*circle, Color::white());
    if (arrow) tintTree(*arrow, Color::white());
    // The arrow takes over at the angle the hand had reached, so the change of role shows no jump.
    setZAngle(arrow, zAngle(other));
    return;
  }
  if (arrow) arrow->setActive(false);
  if (circle) circle->setActive(false);
  if (other) other->setActive(true);
  if (ticks) ticks->setActive(true);
  if (body) body->setColor(Color::white());
  for (int i = 0; i < 6; ++i)
    if (symbols[i]) symbols[i]->setActive(i == int(clockType));
  // A special clock's symbol does not turn, so any angle left on `other` is cleared.
  if (clockType != ClockType::NORMAL) setZAngle(other, 0);
  if (other) tintTree(*other, tint);
  if (ticks) tintTree(*ticks, tint.withAlpha(0.55f));
}

Vec2 ClockController::tipPosition() const {
  const Transform* tip = arrow && arrow->transform().childCount() > 0 ? arrow->transform().child(0) : &transform();
  const Vec3 p = tip->position();
  return {p.x, p.y};
}

Vec2 ClockController::arrowDirection() const {
  const Vec3 pivot = arrow ? arrow->transform().position() : transform().position();
  const Vec2 tip = tipPosition();
  const Vec2 d{tip.x - pivot.x, tip.y - pivot.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // When the tip lies on the pivot there is no vector to normalise, and the angle decides instead:
  // 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
  if (length > 1e-6f) return {d.x / length, d.y / length};
  const float a = zAngle(arrow) * kDegToRad;
  return {-std::sin(a), std::cos(a)};
}

ClockData ClockController::data() const {
  const Vec3 p = transform().position();
  // During growth the live scale is only partway, so the resting one is reported; a record taken
  // then still restores the full size.
  const Vec3 s = isScalingUp ? restScale_ : transform().localScale();
  return {isShootingClock, clockType, arrowRotatingDirection, arrowRotatingSpeed, {p.x, p.y}, {s.x, s.y}};
}

void ClockController::apply(const ClockData& d) {
  isShootingClock = d.isShootingClock;
  clockType = d.clockType;
  arrowRotatingDirection = d.arrowRoratingDirection;
  arrowRotatingSpeed = d.arrowRotatingSpeed;
  transform().setPosition({d.position.x, d.position.y, 0});
  restScale_ = {d.scale.x, d.scale.y, 1};
  transform().setLocalScale(restScale_);
}

void ClockController::growIn(float seconds) {
  // The current scale becomes the size to grow to, so apply must have run before this.
  restScale_ = transform().localScale();
  stopSequence(scaling_);
  isScalingUp = true;
  transform().setLocalScale({0, 0, 1});
  scaling_ = startSequence(scaleTo({0, 0, 1}, restScale_, seconds, true));
}

void ClockController::shrinkOut(float seconds) {
  // A growth or bounce still running would write the scale in the same frames as the shrink. The
  // clock leaves the board when the shrink ends.
  stopAllSequences();
  isScalingUp = false;
  scaling_ = startSequence(scaleTo(transform().localScale(), {0, 0, 1}, seconds, false));
}

void ClockController::bounce(float halfSeconds) {
  if (isScalingUp) return;
  stopSequence(scaling_);
  // A bounce cut short leaves the clock enlarged, so the next one starts from the resting size.
  transform().setLocalScale(restScale_);
  scaling_ = startSequence(bounceSteps(halfSeconds));
}

Sequence ClockController::scaleTo(Vec3 from, Vec3 to, float seconds, bool growing) {
  isScalingUp = growing;
  for (float t = 0; t < seconds; t += Time::deltaTime()) {
    const float k = seconds > 0 ? t / seconds : 1;
    transform().setLocalScale(from + (to - from) * k);
    co_await NextFrame{};
  }
  // The last step of the loop falls short of the target, so it is set exactly here. With zero
  // seconds the loop is skipped and this is the whole change.
  transform().setLocalScale(to);
  isScalingUp = false;
  if (!growing) {
    if (GameManager* game = GameManager::Instance()) game->removeClock(*this);
    else world().destroy(&gameObject());
  }
}

Sequence ClockController::bounceSteps(float halfSeconds) {
  // A resting scale of 0.5 swells to 0.55 in halfSeconds and takes as long to return.
  const Vec3 big = restScale_ * 1.1f;
  for (float t = 0; t < halfSeconds; t += Time::deltaTime()) {
    transform().setLocalScale(restScale_ + (big - restScale_) * (t / halfSeconds));
    co_await NextFrame{};
  }
  for (float t = 0; t < halfSeconds; t += Time::deltaTime()) {
    transform().setLocalScale(big + (restScale_ - big) * (t / halfSeconds));
    co_await NextFrame{};
  }
  transform().setLocalScale(restScale_);
}

}  // namespace zv::games::shootyclocks
