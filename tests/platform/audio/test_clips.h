// Plain clips of a known length for the voice tests: their content does not matter.
#pragma once

#include <cmath>

#include "platform/audio/internal/audio_clip.h"

namespace zv::audio::test {

inline ClipPtr silentClip(double seconds, const char* name = "test") {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  return share(AudioClip(name, 1, std::vector<float>(frames, 0.0f)));
}

}  // namespace zv::audio::test
