/*
 * Two paths write the camera's position: the per-frame follow, which damps towards the followed
 * object plus the offset taken at start, and the shake, which scatters it around a saved resting
 * place. A shake that runs out or is cut off by disabling puts that place back. The shaking_ flag
 * tells whether the saved place is in use.
 */
#include "games/kit/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "games/kit/kit_operations.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::tovik {

// Draws points in the enclosing cube until one lands in the sphere, which keeps the spread
// uniform. The sphere fills about 52% of the cube, so it takes roughly two tries on average.
Vec3 randomInsideUnitSphere() {
  for (;;) {
    const Vec3 p{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
    if (p.dot(p) <= 1.0f) return p;
  }
}

// Copies the settings but not the run state: the copy measures its own offset in start, and does
// not count as shaking when no sequence of its own is running.
FollowCamera::FollowCamera(const FollowCamera& other)
    : Component(other),
      playerTransform(other.playerTransform),
      smoothTime(other.smoothTime),
      shakeDuration(other.shakeDuration),
      shakeAmount(other.shakeAmount),
      decreaseFactor(other.decreaseFactor),
      isGamePlaying(other.isGamePlaying) {}

void FollowCamera::start() {
  registerKitOperations();
  if (playerTransform) originalDistance = transform().position() - playerTransform->position();
}

void FollowCamera::update() {
  if (!playerTransform || !followsNow()) return;
  // The velocity member carries the damping's speed from one frame to the next; resetting it in
  // between would make the motion jerk.
  transform().setPosition(
      smoothDamp(transform().position(), playerTransform->position() + originalDistance, velocity, smoothTime, Time::deltaTime()));
}

void FollowCamera::FixPosition() {
  if (playerTransform) transform().setPosition(playerTransform->position() + originalDistance);
}

void FollowCamera::ShakeCamera() {
  // A shake during a shake starts over from the same resting place, so the camera never drifts.
  if (!shaking_) originalPos = transform().position();
  currentShakeDuration = shakeDuration;
  // A running shake reads the renewed duration on its next pass, so a second sequence is not
  // started to compete with it.
  if (!shaking_) shaking_ = static_cast<bool>(startSequence(shake()));
}

Sequence FollowCamera::shake() {
  while (currentShakeDuration > 0) {
    transform().setPosition(originalPos + randomInsideUnitSphere() * shakeAmount);
    currentShakeDuration -= Time::deltaTime() * decreaseFactor;
    co_await NextFrame{};
  }
  currentShakeDuration = 0;
  transform().setPosition(originalPos);
  shaking_ = false;
}

void FollowCamera::onDisable() {
  // A shake cut short leaves the camera where it belongs, not where the jitter last put it.
  if (shaking_) {
    transform().setPosition(originalPos);
    shaking_ = false;
    currentShakeDuration = 0;
  }
}

void FollowCamera::onCloned(const CloneMap& map) { playerTransform = map.remap(playerTransform); }

void CameraController5::start() {
  FollowCamera::start();
  setBlur(false);
}

void CameraController5::setBlur(bool on) {
  if (Camera* camera = gameObject().getComponent<Camera>()) camera->blur.enabled = on;
}

}  // namespace zv::tovik
