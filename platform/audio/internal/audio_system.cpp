/*
 * Passes unscaled frame time to whichever app mixer is installed now.
 */
#include "platform/audio/internal/audio_system.h"

#include "platform/audio/internal/mixer.h"

namespace zv::audio {

void AudioSystem::earlyUpdate(World& world) { appMixer()->update(world.time().unscaledDeltaTime); }

}  // namespace zv::audio
