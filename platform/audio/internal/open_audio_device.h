// Picks the sound driver at start-up. Sound is never required: without a device the app runs
// on the null driver and behaves the same, minus the noise.
#pragma once

#include <memory>

#include "platform/audio/internal/audio_device.h"

namespace zv::audio {

enum class DriverChoice {
  Auto,  // SDL2_mixer on a real output; null when SDL audio fails or its output is silent ("dummy")
  Sdl,   // SDL2_mixer even on a silent output; null only when SDL audio fails
  Null,  // headless: no sound at all
};

std::unique_ptr<AudioDevice> openAudioDevice(DriverChoice choice = DriverChoice::Auto);

}  // namespace zv::audio
