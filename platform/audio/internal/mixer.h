// The app's sound front: global volume and mute over everything, voices with their own volume,
// and one looping music track with play / pause / resume / stop. It owns the device and is the
// only thing that talks to it; games reach it through AudioPlayer (or the AudioSource
// component) rather than holding voice ids themselves. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/audio/internal/audio_device.h"

namespace zv::audio {

enum class MusicState { Playing, Paused, Stopped };

class Mixer {
 public:
  explicit Mixer(std::unique_ptr<AudioDevice> device);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  std::string_view driverName() const { return device_->driverName(); }
  AudioDevice& device() { return *device_; }

  // Master volume (clamped to 0..1) and mute, both applied at once to what is sounding. A muted
  // voice keeps running: unmuting brings it back where it would be by now.
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // A voice: the clip once (or looping) at `volume` (0..1) times the master volume. Returns
  // none when nothing will sound: an empty clip, or every effect lane busy.
  VoiceId play(const ClipPtr& clip, float volume = 1, bool loop = false);
  void setVoiceVolume(VoiceId voice, float volume);
  float voiceVolume(VoiceId voice) const;  // the voice's own volume, before the master
  void pause(VoiceId voice);
  void resume(VoiceId voice);
  void stop(VoiceId voice);
  VoiceState state(VoiceId voice) const { return device_->state(voice); }
  bool isPlaying(VoiceId voice) const { return state(voice) == VoiceState::Playing; }

  // Music: one looping clip on its own lane. playMusic starts the clip from the top whatever
  // the state (a paused track is replaced); pause and resume act only from Playing and Paused.
  void playMusic(const ClipPtr& clip, float volume = 1);
  void pauseMusic();
  void resumeMusic();
  void stopMusic();
  MusicState musicState() const;
  void setMusicVolume(float volume);
  const ClipPtr& musicClip() const { return musicClip_; }
  VoiceId musicVoice() const { return music_; }

  // Once a frame, with the unscaled frame time: runs the device's clock and forgets voices
  // that have ended.
  void update(double realSeconds);

 private:
  float effectiveGain(float voiceVolume) const { return muted_ ? 0.0f : voiceVolume * volume_; }
  void applyGains();

  std::unique_ptr<AudioDevice> device_;
  float volume_ = 1;
  bool muted_ = false;
  std::unordered_map<std::uint64_t, float> voiceVolumes_;  // live voices and their own volume
  VoiceId music_;
  ClipPtr musicClip_;
};

// The process-wide mixer that components use. Until the app installs one, a mixer on the null
// driver is made on first use, so sources work in tests without set-up. Install it before
// creating players: a player keeps the mixer it was made with.
std::shared_ptr<Mixer> appMixer();
void setAppMixer(std::shared_ptr<Mixer> mixer);

}  // namespace zv::audio
