// One clock of the board. A non-shooting clock shows its `other` part (the turning hand of a
// normal clock, the still symbol of a special one) tinted with the board's colour; the shooting
// clock is black with the white `circle` and the turning `arrow`, whose first child marks the tip
// the bullet leaves from. The clock reports the bullets that touch it to the game manager.
#pragma once

#include "games/shootyclocks/clock_data.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::shootyclocks {

class ClockController : public Component, public ContactListener2D {
 public:
  ClockType clockType = ClockType::NORMAL;
  ArrowRotatingDirection arrowRotatingDirection = ArrowRotatingDirection::CLOCKWISE;
  float arrowRotatingSpeed = 100;
  bool isShootingClock = false;
  bool isScalingUp = false;

  SpriteRenderer* body = nullptr;
  GameObject* circle = nullptr;
  GameObject* arrow = nullptr;
  GameObject* other = nullptr;
  GameObject* ticks = nullptr;
  // One symbol per ClockType, under `other`.
  GameObject* symbols[6]{};

  void awake() override;
  void onDestroy() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onCloned(const CloneMap& map) override;

  // Shows the parts of the clock's role and starts the turning that belongs to it.
  void refreshLook();
  // Where the bullet leaves from, and the way the arrow points (unit).
  Vec2 tipPosition() const;
  Vec2 arrowDirection() const;
  ClockData data() const;
  void apply(const ClockData& d);

  void growIn(float seconds);
  void shrinkOut(float seconds);
  void bounce(float halfSeconds);

 private:
  Sequence scaleTo(Vec3 from, Vec3 to, float seconds, bool growing);
  Sequence bounceSteps(float halfSeconds);
  SequenceHandle scaling_{};
  Vec3 restScale_{1, 1, 1};
};

}  // namespace zv::games::shootyclocks
