// `netcheck`: the connectivity watchdog, in the hub and in every game scene. About once a second
// it looks at the device's reachability: offline in a game sends the player back to the hub;
// offline in the hub covers it with the stop panel (unless the settings panel is open).
#pragma once

#include "platform/engine/engine.h"

namespace zv::app {

class netcheck : public Component {
 public:
  float waitTime = 1;
  float timer = 0;  // real seconds since the last check; a check runs every `waitTime`
  GameObject* stop_panel = nullptr;    // hub only
  GameObject* ayarlar_panel = nullptr;  // hub only

  void update() override;
  void check();  // without internet: the stop panel in the hub; a game goes back to the hub
};

}  // namespace zv::app
