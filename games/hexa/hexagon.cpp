/*
 * Watches the hexagon and turns physics into events: leaving the band raises fellOff, and touching
 * the base raises reachedBase unless it is already lost. A star line reports its index once.
 */
#include "games/hexa/hexagon.h"

#include <cmath>

#include "games/hexa/game_manager.h"

namespace zv::games::hexa {

void HexagonPlayer::update() {
  if (lost_) return;
  if (std::abs(transform().position().x) < bandHalfWidth) return;
  auto* gm = GameManager::Instance();
  if (gm && gm->gameOver) return;
  // Set before the event goes out, so later frames return early and fellOff is raised once.
  lost_ = true;
  if (gm) gm->gameOver = true;
  startSequence(stopLater());
  fellOff.raise();
}

Sequence HexagonPlayer::stopLater() {
  co_await WaitSeconds{stopAfterSeconds};
  if (Rigidbody2D* rb = body()) {
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    rb->setKinematic(true);
  }
}

void HexagonPlayer::onCollisionEnter2D(const Collision2D& collision) {
  if (!lost_ && collision.compareTag(kBaseTag)) reachedBase.raise();
}

void StarLine::onTriggerEnter2D(Collider2D& other) {
  if (crossed || !other.gameObject().compareTag(kPlayerTag)) return;
  crossed = true;
  crossedLine.raise(index);
}

}  // namespace zv::games::hexa
