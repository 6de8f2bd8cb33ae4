/*
 * Counts voice ids up from 1, since 0 means no voice.
 */
#include "platform/audio/internal/audio_device.h"

namespace zv::audio::detail {

VoiceId nextVoiceId() {
  static std::uint64_t last = 0;
  return VoiceId{++last};
}

}  // namespace zv::audio::detail
