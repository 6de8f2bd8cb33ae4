/*
 * Sets the ball moving and turns its physics contacts into game events and sounds. start() marks
 * it alive, reads the sound setting once and runs launch(). From then on the contact callbacks
 * report wall, spike and point to the current GameManager20, until a spike or the object's
 * destruction clears Alive.
 */
#include "games/roundball/ball_controller.h"

#include "games/roundball/game_manager20.h"
#include "games/roundball/scenes.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::roundball {

void BallController::start() {
  Alive = true;
  AudioEnabled = PrefsStore::instance().getInt(kAudioKey, 1) == 1;
  if (!rb) rb = gameObject().getComponent<Rigidbody2D>();
  if (auto* game = GameManager20::current()) game->StartOpeningRing();
  startSequence(launch());
}

void BallController::onDestroy() { Alive = false; }

// Both pushes point down: a nudge of 1 after one second, then the real kick of 15 a second later.
Sequence BallController::launch() {
  co_await WaitSeconds{1};
  if (rb) rb->addForce({0, -1});
  co_await WaitSeconds{1};
  if (rb) rb->addForce({0, -15});
}

void BallController::play(const audio::ClipPtr& clip) {
  if (AudioEnabled && audio && clip) audio->playOneShot(clip);
}

void BallController::onCollisionEnter2D(const Collision2D& collision) {
  if (!Alive || !collision.otherObject) return;
  auto* game = GameManager20::current();
  const std::string& name = collision.otherName();
  if (name == "Circle0") {
    if (game) game->StartSpikeRing();
    play(Wall);
    if (game) game->WallHit(transform().position());
  } else if (name == "spike") {
    // Cleared before the hit is reported, so later contacts are ignored and SpikeHit is not called
    // twice for one life.
    Alive = false;
    play(GameOver);
    if (game) game->SpikeHit(transform().position());
  }
}

void BallController::onTriggerEnter2D(Collider2D& other) {
  if (!Alive || other.gameObject().name() != "point" || !other.gameObject().activeInHierarchy()) return;
  if (auto* game = GameManager20::current()) game->PointCollected(other.gameObject());
  play(Point);
}

}  // namespace zv::games::roundball
