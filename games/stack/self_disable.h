// For pooled objects that remove themselves: a falling piece drops (its body stops being
// kinematic) and is caught again after `makeKinematicTime`; every such object goes back to the
// pool after `disableTime`. Leaving early cancels the pending steps.
#pragma once

#include "platform/engine/engine.h"

namespace zv::games::stack {

class SelfDisable : public Component {
 public:
  bool onlyDisable = false;
  int makeKinematicTime = 0;  // seconds
  int disableTime = 0;        // seconds

  void onEnable() override;
  void onDisable() override;

 private:
  Sequence catchAfter(float seconds);
  Sequence disableAfter(float seconds);
  void setKinematic(bool kinematic);
};

}  // namespace zv::games::stack
