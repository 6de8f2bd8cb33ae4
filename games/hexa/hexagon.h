// The hexagon (tagged "Player"): a dynamic body that drops, rolls and settles on the pieces. It is
// lost when it leaves the band -2 < x < 2 (off a side of the tower): the game is over and two
// seconds later it stops falling. In a level it announces the base it lands on and the star lines
// it crosses.
#pragma once

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::hexa {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kBaseTag = "Base";

class HexagonPlayer : public Component, public ContactListener2D {
 public:
  float bandHalfWidth = 2;
  float stopAfterSeconds = 2;

  Event<> fellOff;
  Event<> reachedBase;

  bool isLost() const { return lost_; }
  Rigidbody2D* body() const { return gameObject().getComponent<Rigidbody2D>(); }

  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;

 private:
  Sequence stopLater();
  bool lost_ = false;
};

// One of a level's three star lines: a trigger across the tower that pays a star the first time
// the hexagon enters it, unless the star was earned on an earlier play (then it starts disabled).
class StarLine : public Component, public ContactListener2D {
 public:
  int index = 0;  // 0..2, top to bottom
  bool crossed = false;
  Event<int> crossedLine;

  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace zv::games::hexa
