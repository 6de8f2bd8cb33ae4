// Runs the app mixer's clock inside the frame: added once to the World by the app. Sound runs
// in real time, so it advances by the unscaled frame time (a game paused with time scale 0 still
// hears its effects finish), at the start of the frame so that update() sees this frame's state.
#pragma once

#include "platform/engine/internal/world.h"

namespace zv::audio {

class AudioSystem final : public WorldSystem {
 public:
  void earlyUpdate(World& world) override;
};

}  // namespace zv::audio
