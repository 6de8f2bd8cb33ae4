// The ring in the middle. It turns all the time; before the launch it carries the ball on its
// turning part. The first press once the game is on launches the ball straight outwards; every
// later press reverses the turning (and turns once more in the new direction in the same frame).
// The press that launches does not also reverse. After the ball's death presses do nothing.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::spinbreakout {

class PlayerControlle15;

enum class TurnAround { Clockwise = 0, CounterClockwise = 1 };

class CircleBreakControl : public Component {
 public:
  float angularSpeed = 120;  // degrees per second
  TurnAround turnDirection = TurnAround::Clockwise;
  float alphaAngel = 0;                 // the current angle, degrees
  PlayerControlle15* player = nullptr;  // the ball
  Transform* brickBreakout = nullptr;   // the turning part
  bool playerIsAlive = false;
  bool canClick = false;
  bool canShootPlayer = false;
  bool isShoot = false;

  // The ball leaves the ring, straight outwards.
  void ShootPlayer();
  void FlipDirection() {
    turnDirection = turnDirection == TurnAround::Clockwise ? TurnAround::CounterClockwise : TurnAround::Clockwise;
  }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  void turn(float seconds);
  bool pressedThisFrame() const;

  Subscription state_, died_;
};

}  // namespace zv::games::spinbreakout
