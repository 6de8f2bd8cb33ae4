/*
 * Animates a coin with sequences that advance one step per frame. Spinning and bobbing start
 * together, and both the bob and the final rise move the coin through riseBy. The stop flag links
 * them: GoUp sets it, which ends the bob, while the spin does not look at it.
 */
#include "games/kit/coin_pickup.h"

#include <algorithm>

#include "games/kit/coin_managers.h"
#include "games/kit/kit_operations.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::tovik {

void CoinPickup::start() {
  registerKitOperations();
  startSequence(spin());
  startSequence(bounce());
}

Sequence CoinPickup::spin() {
  for (;;) {
    transform().rotate({0, kSpinDegreesPerFrame, 0});
    co_await NextFrame{};
  }
}

// The end points are fixed on entry and each step sets an absolute position, so two of these
// moving the coin at once would overwrite each other. Time is added before the first move: with
// 0.5 s and frames of 0.125 s the coin is placed at 0.25, 0.5, 0.75 and 1 of the way.
Sequence CoinPickup::riseBy(float height, float seconds, bool stopWhenStopped) {
  const Vec3 from = transform().position();
  const Vec3 to = from + Vec3{0, height, 0};
  for (float elapsed = 0;;) {
    if (stopWhenStopped && stop) co_return;
    elapsed += Time::deltaTime();
    // Frame times summed in floats land a hair short of the end; that hair is not another frame.
    const float t = elapsed >= seconds * 0.9999f ? 1.0f : elapsed / seconds;
    transform().setPosition(lerp(from, to, t));
    co_await NextFrame{};
    if (t >= 1) co_return;
  }
}

Sequence CoinPickup::bounce() {
  while (!stop) {
    co_await riseBy(kBounceHeight, kBounceHalfSeconds, true);
    if (stop) break;
    co_await riseBy(-kBounceHeight, kBounceHalfSeconds, true);
  }
}

void CoinPickup::GoUp() {
  // Set before the rise starts: the bob tests the flag ahead of each move, so it cannot pull the
  // coin back down.
  stop = true;
  startSequence(goUp());
}

Sequence CoinPickup::goUp() {
  // Passes false because stop is already set by now; with true the rise would return before its
  // first move.
  co_await riseBy(kGoUpHeight, kGoUpSeconds, false);
  GameObject& coin = gameObject();
  for (auto* c : coin.getComponents<Collider2D>()) c->setEnabled(true);
  for (auto* c : coin.getComponents<BoxCollider3D>()) c->setEnabled(true);
  transform().setPosition({0, 0, 0});
  if (GameObject* service = coinServiceObject()) transform().setParent(&service->transform(), true);
  else log::info("coin pickup: no coin service alive to keep the coin");
  // Last: hiding the coin ends this very sequence.
  coin.setActive(false);
}

namespace {
template <class Service>
GameObject* serviceObject() {
  return Service::Instance() ? &Service::Instance()->gameObject() : nullptr;
}
}  // namespace

GameObject* CoinControlle15::coinServiceObject() const { return serviceObject<CoinManage15>(); }
GameObject* CoinController5::coinServiceObject() const { return serviceObject<CoinManager5>(); }
GameObject* CoinController::coinServiceObject() const { return serviceObject<CoinManager12>(); }

}  // namespace zv::tovik
