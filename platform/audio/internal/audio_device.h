// The sound output behind the mixer. A device plays voices (a clip on a lane, once or looping)
// at a gain it is told; it knows nothing of global volume, mute or music states, which the
// mixer works out. Two drivers: SDL2_mixer (real sound) and null (silent, but keeps the same
// voice states against time so tests and headless runs behave like the app).
// Main thread only.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/internal/audio_clip.h"

namespace zv::audio {

// Names one started voice. Ids are never reused in a process, so a stale id safely reads as
// stopped instead of naming a later sound.
struct VoiceId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const VoiceId&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

// The music lane is kept apart so a burst of effects can never take the music's place.
enum class Lane { Effect, Music };

struct VoiceStart {
  float gain = 1;  // 0..1, the final gain: the mixer has already applied volume and mute
  bool loop = false;
  Lane lane = Lane::Effect;
};

class AudioDevice {
 public:
  // Effects that may sound at once; a start beyond it is dropped (the music lane is extra).
  static constexpr int kEffectLanes = 32;

  virtual ~AudioDevice() = default;

  virtual std::string_view driverName() const = 0;

  // None when the clip is empty or no lane is free. Starting on the music lane replaces the
  // voice that held it.
  virtual VoiceId start(const ClipPtr& clip, const VoiceStart& how) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void stopAll() = 0;

  virtual VoiceState state(VoiceId voice) const = 0;
  virtual float gain(VoiceId voice) const = 0;  // 0 for a stopped voice
  virtual std::size_t activeVoices() const = 0;  // playing or paused, music included

  // Called once a frame with the real (unscaled) seconds since the last call: sound runs in
  // real time, so a game paused with time scale 0 still hears its effects finish.
  virtual void advance(double seconds) = 0;
};

namespace detail {
// One process-wide counter shared by every driver (see VoiceId).
VoiceId nextVoiceId();
}  // namespace detail

}  // namespace zv::audio
