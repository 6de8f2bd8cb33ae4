// The scene's inert placeholder: the camera follows it, and its PlayerDied event (raised by Die())
// ends a run as a lost one.
#pragma once

#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

class PlayerController5 : public Component {
 public:
  inline static tovik::PrimedEvent<> PlayerDied;
  void Die() { PlayerDied.raise(); }
};

}  // namespace zv::games::blockpuzzle
