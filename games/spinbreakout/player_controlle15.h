// The ball. Once launched it flies at one constant speed along moveDirection and turns only at
// contacts: mirrored off the border, the bouncing objects and the tiles (each first contact with
// a tile hits it and scores 1), sent off at random by a deflector, and killed by a deadly object.
// Two guards keep it from going round for ever: a ball that stays in touch with the border or a
// tile for 3 s is turned back, one that flies straight along +x or +y for 1.5 s gets a deflector
// dropped in its way, and so does one that has hit no tile for 5 s.
#pragma once

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv {
class Rigidbody2D;
struct ContactPoint2D;
}  // namespace zv

namespace zv::games::spinbreakout {

class ResizeBoundary;

// The contact tags of the scene.
inline constexpr const char* kDeadlyTag = "CircleBreak";
inline constexpr const char* kBoundaryTag = "Boundary";
inline constexpr const char* kBouncerTag = "Breakout";
inline constexpr const char* kTileTag = "BreakableTile";
inline constexpr const char* kDeflectorTag = "ChangeDirection";

class PlayerControlle15 : public Component, public ContactListener2D {
 public:
  PlayerControlle15() = default;
  PlayerControlle15(const PlayerControlle15& other);

  // Process-wide: the ball touched a deadly object (or the game was ended by hand).
  inline static Event<> PlayerDied;

  float moveForce = 500;  // speed = moveForce x the physics step (units per second)
  bool canMove = false;
  int breakDamage = 1;
  Vec3 moveDirection{};
  Vec2 lastFrameVelocity{};
  float timeCountSameUpvector = 0;
  float timeCountSameRightVector = 0;
  float timeDelay = 1.5f;
  float countStayBoundary = 0;
  float countStayBreakable = 0;
  float timeDelaySameMoveDir = 3;
  // A ball that hits no tile for this long is in a loop of bounces the player cannot break (the
  // border and a bouncer, say, meeting it square on each time): it gets a deflector too.
  float timeCountNoTile = 0;
  float timeDelayNoTile = 5;
  GameObject* changeDirObject = nullptr;  // the deflector template
  ResizeBoundary* border = nullptr;       // the field it must stay in
  // How long a deflector that turned the ball stays.
  static constexpr float kDeflectorLinger = 0.7f;
  // How far the camera shakes when the ball dies (a breaking tile shakes it less).
  static constexpr float kDeathShake = 0.2f;
  static constexpr float kHitShake = 0.06f;

  bool isDead() const { return dead_; }
  // Stops the ball, announces its death and removes it.
  void Die();
  // A copy of the deflector template where the ball is, at half size.
  GameObject* DropDeflector();

  void fixedUpdate() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
  void onCollisionStay2D(const Collision2D& collision) override;

 private:
  Rigidbody2D* body() const;
  void mirrorAbout(const ContactPoint2D& contact);
  void stuckCheck(float step);
  void keepInField();

  bool dead_ = false;
};

// v mirrored about the unit normal n (the angle of incidence kept, the side swapped).
Vec2 mirror(Vec2 v, Vec2 n);

}  // namespace zv::games::spinbreakout
