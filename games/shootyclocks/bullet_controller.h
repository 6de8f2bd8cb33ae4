// The bullet: flies straight at the game manager's speed, mirrors its direction off the walls, and
// is a miss once it leaves the view (the lowest tenth of the view already counts as out).
#pragma once

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::shootyclocks {

class BulletController : public Component, public ContactListener2D {
 public:
  Vec2 movingDirection{0, 1};
  bool stop = false;
  // Raised on a miss when someone listens; the game itself does not.
  static inline Event<> ShotMissed;

  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;

  // Whether a viewport point lies outside the bounds in which a bullet is still in play.
  static bool outOfView(Vec2 viewport);
};

}  // namespace zv::games::shootyclocks
