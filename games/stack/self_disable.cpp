/*
 * Enabling the object starts its timers afresh, and disabling it stops them and returns the body
 * to its resting state.
 */
#include "games/stack/self_disable.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zv::games::stack {

void SelfDisable::setKinematic(bool kinematic) {
  if (auto* body = gameObject().getComponent<Rigidbody3D>()) body->setKinematic(kinematic);
}

void SelfDisable::onEnable() {
  if (!onlyDisable) {
    setKinematic(false);
    startSequence(catchAfter(float(makeKinematicTime)));
  }
  startSequence(disableAfter(float(disableTime)));
}

void SelfDisable::onDisable() {
  stopAllSequences();
  // Needed as well as catchAfter, because stopping the sequences may have cancelled that step
  // before it made the body kinematic.
  if (!onlyDisable) setKinematic(true);
}

Sequence SelfDisable::catchAfter(float seconds) {
  co_await WaitSeconds{seconds};
  setKinematic(true);
}

Sequence SelfDisable::disableAfter(float seconds) {
  co_await WaitSeconds{seconds};
  gameObject().setActive(false);
}

}  // namespace zv::games::stack
