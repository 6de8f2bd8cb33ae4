// Real sound through SDL2_mixer. Clips become 16-bit stereo chunks at 44100 Hz, built once per
// clip and kept while the clip is alive; each voice is a mixer channel, channel 0 is held back
// for music. Only one SDL device can be open at a time (SDL_mixer has one global output).
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/internal/audio_device.h"

struct Mix_Chunk;

namespace zv::audio {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Null with the reason in `whyNot` when SDL audio cannot start (no device, already open).
  static std::unique_ptr<SdlAudioDevice> open(std::string* whyNot = nullptr);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string_view driverName() const override { return "sdl2_mixer"; }
  // SDL's own output driver ("pulseaudio", "alsa", "dummy", ...).
  std::string_view outputName() const { return output_; }

  VoiceId start(const ClipPtr& clip, const VoiceStart& how) override;
  void setGain(VoiceId voice, float gain) override;
  void setPaused(VoiceId voice, bool paused) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  VoiceState state(VoiceId voice) const override;
  float gain(VoiceId voice) const override;
  std::size_t activeVoices() const override;
  void advance(double seconds) override;

 private:
  static constexpr int kMusicChannel = 0;
  static constexpr int kChannels = kEffectLanes + 1;

  struct Channel {
    VoiceId owner;
    ClipPtr clip;  // keeps the chunk's samples alive while the channel plays them
    float gain = 0;
  };
  struct Chunk {
    ClipPtr clip;
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  explicit SdlAudioDevice(std::string output) : output_(std::move(output)) {}
  Mix_Chunk* chunkFor(const ClipPtr& clip);
  int channelOf(VoiceId voice) const;  // -1 when the voice is over
  int freeEffectChannel() const;
  void releaseUnusedChunks();

  std::string output_;
  std::array<Channel, kChannels> channels_{};
  std::unordered_map<const AudioClip*, Chunk> chunks_;
};

}  // namespace zv::audio
