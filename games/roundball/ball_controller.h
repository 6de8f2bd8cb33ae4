// The ball: launched down twice at the start of a game, it bounces inside the arena. Its contacts
// drive the game: the wall "Circle0" starts a new ring of spikes, a "point" is collected, a
// "spike" ends the game.
#pragma once

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv {
class AudioSource;
class Rigidbody2D;
}  // namespace zv

namespace zv::games::roundball {

class BallController : public Component, public ContactListener2D {
 public:
  Rigidbody2D* rb = nullptr;
  audio::ClipPtr Point, Wall, GameOver;
  AudioSource* audio = nullptr;  // outside the ball, so the last sound outlives it
  bool AudioEnabled = true;
  inline static bool Alive = false;

  void start() override;
  void onDestroy() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
  void onTriggerEnter2D(Collider2D& other) override;

 private:
  Sequence launch();
  void play(const audio::ClipPtr& clip);
};

}  // namespace zv::games::roundball
