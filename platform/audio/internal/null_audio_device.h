// The silent driver: each voice runs a playhead over its clip's length as advance() is called,
// so "is it still playing" has the same answer as on a real device, deterministically.
#pragma once

#include <unordered_map>

#include "platform/audio/internal/audio_device.h"

namespace zv::audio {

class NullAudioDevice final : public AudioDevice {
 public:
  std::string_view driverName() const override { return "null"; }
  VoiceId start(const ClipPtr& clip, const VoiceStart& how) override;
  void setGain(VoiceId voice, float gain) override;
  void setPaused(VoiceId voice, bool paused) override;
  void stop(VoiceId voice) override;
  void stopAll() override { voices_.clear(); }
  VoiceState state(VoiceId voice) const override;
  float gain(VoiceId voice) const override;
  std::size_t activeVoices() const override { return voices_.size(); }
  void advance(double seconds) override;

  // Seconds played into the clip (wrapping for loops); 0 for a stopped voice.
  double position(VoiceId voice) const;

 private:
  struct Voice {
    double length;
    double position = 0;
    float gain;
    bool loop;
    bool paused = false;
    Lane lane;
  };
  const Voice* find(VoiceId voice) const;
  Voice* find(VoiceId voice);

  std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace zv::audio
