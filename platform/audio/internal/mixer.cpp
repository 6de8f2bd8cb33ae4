/*
 * Turns volumes into device gains. Each started voice's own volume is stored, and the device is
 * sent that volume times the master, or 0 while muted, so a master or mute change can be
 * recomputed for all voices, music included. update() moves the device's clock and then drops the
 * entries of voices that ended.
 */
#include "platform/audio/internal/mixer.h"

#include <algorithm>

#include "platform/audio/internal/null_audio_device.h"

namespace zv::audio {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::shared_ptr<Mixer>& appMixerSlot() {
  static std::shared_ptr<Mixer> mixer;
  return mixer;
}

}  // namespace

Mixer::Mixer(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // A null device is replaced by the silent driver, so device_ can be used unchecked.
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
}

Mixer::~Mixer() { device_->stopAll(); }

void Mixer::setVolume(float volume) {
  volume_ = clamp01(volume);
  applyGains();
}

void Mixer::setMuted(bool muted) {
  muted_ = muted;
  applyGains();
}

void Mixer::applyGains() {
  // A voice at 0.8 under a master of 0.5 is sent 0.4; its stored 0.8 is untouched.
  for (const auto& [id, volume] : voiceVolumes_) device_->setGain(VoiceId{id}, effectiveGain(volume));
}

VoiceId Mixer::play(const ClipPtr& clip, float volume, bool loop) {
  volume = clamp01(volume);
  const VoiceId voice = device_->start(clip, {effectiveGain(volume), loop, Lane::Effect});
  if (voice) voiceVolumes_[voice.value] = volume;
  return voice;
}

void Mixer::setVoiceVolume(VoiceId voice, float volume) {
  auto it = voiceVolumes_.find(voice.value);
  // Ended or empty ids are ignored, so no entry is made for a voice that is not running.
  if (it == voiceVolumes_.end()) return;
  it->second = clamp01(volume);
  device_->setGain(voice, effectiveGain(it->second));
}

float Mixer::voiceVolume(VoiceId voice) const {
  // The device is asked first because an ended voice keeps its entry until the next update().
  if (state(voice) == VoiceState::Stopped) return 0;
  auto it = voiceVolumes_.find(voice.value);
  return it == voiceVolumes_.end() ? 0.0f : it->second;
}

void Mixer::pause(VoiceId voice) { device_->setPaused(voice, true); }
void Mixer::resume(VoiceId voice) { device_->setPaused(voice, false); }

void Mixer::stop(VoiceId voice) {
  device_->stop(voice);
  voiceVolumes_.erase(voice.value);
}

void Mixer::playMusic(const ClipPtr& clip, float volume) {
  stopMusic();
  volume = clamp01(volume);
  music_ = device_->start(clip, {effectiveGain(volume), true, Lane::Music});
  // After a failed start music_ is none and musicClip_ null, so the state reads Stopped.
  if (!music_) return;
  voiceVolumes_[music_.value] = volume;
  musicClip_ = clip;
}

void Mixer::pauseMusic() {
  if (musicState() != MusicState::Playing) return;
  device_->setPaused(music_, true);
}

void Mixer::resumeMusic() {
  if (musicState() != MusicState::Paused) return;
  device_->setPaused(music_, false);
}

void Mixer::stopMusic() {
  if (music_) stop(music_);
  music_ = {};
  musicClip_ = nullptr;
}

MusicState Mixer::musicState() const {
  switch (state(music_)) {
    case VoiceState::Playing: return MusicState::Playing;
    case VoiceState::Paused: return MusicState::Paused;
    case VoiceState::Stopped: break;
  }
  return MusicState::Stopped;
}

void Mixer::setMusicVolume(float volume) { setVoiceVolume(music_, volume); }

void Mixer::update(double realSeconds) {
  device_->advance(realSeconds);
  // Runs after advance() so that voices ending in this step are forgotten in the same call.
  std::erase_if(voiceVolumes_, [this](const auto& entry) { return state(VoiceId{entry.first}) == VoiceState::Stopped; });
}

std::shared_ptr<Mixer> appMixer() {
  auto& slot = appMixerSlot();
  if (!slot) slot = std::make_shared<Mixer>(std::make_unique<NullAudioDevice>());
  return slot;
}

// Players made earlier share ownership of the old mixer and keep it alive. Installing null makes
// the next appMixer() call create a silent one.
void setAppMixer(std::shared_ptr<Mixer> mixer) { appMixerSlot() = std::move(mixer); }

}  // namespace zv::audio
