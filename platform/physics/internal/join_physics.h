// The step every physics component takes when it is enabled: find its world's physics system and
// join it. A world without that system is a scene set up wrong, said once in the log, not a crash:
// the component stays in the scene and simply takes no part in the simulation.
#pragma once

#include <string>

#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"

namespace zv {

// `join` is the system's (private) entry for this kind of part; the part's own class, a friend of
// the system, names it. `label` and `effect` make the log line: "<label> on "<name>" <effect>:
// the world has no <systemName> system".
template <class System, class Part>
void joinPhysics(Part& part, void (System::*join)(Part&), const char* label, const char* effect,
                 const char* systemName) {
  if (System* system = part.world().template system<System>()) {
    (system->*join)(part);
    return;
  }
  log::error(std::string(label) + " on \"" + part.name() + "\" " + effect + ": the world has no " + systemName +
             " system");
}

}  // namespace zv
