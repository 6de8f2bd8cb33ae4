#include "platform/audio/internal/open_audio_device.h"

#include <string>

#include "platform/audio/internal/null_audio_device.h"
#include "platform/audio/internal/sdl_audio_device.h"
#include "platform/engine/internal/log.h"

namespace zv::audio {

namespace {

// SDL outputs that make no sound: with them the null driver gives the same silence and keeps
// voice timing deterministic.
bool isSilentOutput(std::string_view output) { return output == "dummy" || output == "disk"; }

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(DriverChoice choice) {
  if (choice == DriverChoice::Null) return std::make_unique<NullAudioDevice>();
  std::string whyNot;
  if (auto sdl = SdlAudioDevice::open(&whyNot)) {
    if (choice == DriverChoice::Sdl || !isSilentOutput(sdl->outputName())) {
      log::info("audio: SDL2_mixer on '" + std::string(sdl->outputName()) + "'");
      return sdl;
    }
    log::info("audio: SDL output '" + std::string(sdl->outputName()) + "' is silent, using the null driver");
  } else {
    log::warn("audio: SDL audio unavailable (" + whyNot + "), using the null driver");
  }
  return std::make_unique<NullAudioDevice>();
}

}  // namespace zv::audio
