/*
 * Moves the app mixer forward by the world's unscaled frame time.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/mixer.h"

namespace zv::audio {

void AudioSystem::earlyUpdate(World& world) { appMixer()->update(world.time().unscaledDeltaTime); }

}  // namespace zv::audio
