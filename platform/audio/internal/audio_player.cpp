/*
 * Tracks a main voice and a list of one-shots by id, and carries out each control by passing those
 * ids to the mixer. Ids of ended voices can stay in the list until the next one-shot or stop();
 * the mixer reads them as stopped.
 */
#include "platform/audio/internal/audio_player.h"

#include <algorithm>

namespace zv::audio {

AudioPlayer::AudioPlayer(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
  // An explicit null also falls back to the app mixer, so mixer_ can be used unchecked.
  if (!mixer_) mixer_ = appMixer();
}

AudioPlayer::~AudioPlayer() { stop(); }

void AudioPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolumes();
}

void AudioPlayer::setMute(bool mute) {
  mute_ = mute;
  applyVolumes();
}

void AudioPlayer::applyVolumes() {
  mixer_->setVoiceVolume(main_, voiceVolume(1));
  // Each one-shot keeps its scale so its volume can be worked out afresh: scale 0.5 at player
  // volume 0.8 gives 0.4, and unmuting brings that back.
  for (const OneShot& shot : oneShots_) mixer_->setVoiceVolume(shot.voice, voiceVolume(shot.scale));
}

void AudioPlayer::forgetEnded() {
  std::erase_if(oneShots_, [this](const OneShot& s) { return mixer_->state(s.voice) == VoiceState::Stopped; });
}

void AudioPlayer::play() {
  mixer_->stop(main_);
  main_ = {};
  paused_ = false;
  if (clip_) main_ = mixer_->play(clip_, voiceVolume(1), loop_);
}

void AudioPlayer::pause() {
  paused_ = true;
  mixer_->pause(main_);
  for (const OneShot& shot : oneShots_) mixer_->pause(shot.voice);
}

void AudioPlayer::unPause() {
  if (!paused_) return;
  paused_ = false;
  mixer_->resume(main_);
  for (const OneShot& shot : oneShots_) mixer_->resume(shot.voice);
}

void AudioPlayer::stop() {
  mixer_->stop(main_);
  main_ = {};
  for (const OneShot& shot : oneShots_) mixer_->stop(shot.voice);
  oneShots_.clear();
  paused_ = false;
}

VoiceId AudioPlayer::playOneShot(const ClipPtr& clip, float volumeScale) {
  // Pruning on each start keeps the list from growing with every effect played.
  forgetEnded();
  volumeScale = std::max(volumeScale, 0.0f);
  const VoiceId voice = mixer_->play(clip, voiceVolume(volumeScale));
  if (!voice) return voice;
  oneShots_.push_back({voice, volumeScale});
  return voice;
}

bool AudioPlayer::isPlaying() const {
  if (mixer_->isPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const OneShot& s) { return mixer_->isPlaying(s.voice); });
}

bool AudioPlayer::isPaused() const { return paused_; }

}  // namespace zv::audio
