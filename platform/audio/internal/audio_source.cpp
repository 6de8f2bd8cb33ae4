/*
 * Puts the component's enabled state in front of an AudioPlayer: play requests pass only while
 * active and enabled, and disabling or destroying stops every voice.
 */
#include "platform/audio/internal/audio_source.h"

#include <string>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/log.h"

namespace zv {

// player_ is made fresh rather than copied, so the new source has no voices and uses the current
// app mixer, whichever one the other source holds.
AudioSource::AudioSource(const AudioSource& other) : Component(other), playOnAwake_(other.playOnAwake_) {
  player_.setClip(other.clip());
  player_.setVolume(other.volume());
  player_.setLoop(other.loop());
  player_.setMute(other.mute());
}

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::warn(std::string("audio: ") + what + " on a disabled audio source on '" + gameObject().name() + "'");
  return false;
}

void AudioSource::play() {
  if (canPlay("play")) player_.play();
}

void AudioSource::playOneShot(const audio::ClipPtr& clip, float volumeScale) {
  if (canPlay("playOneShot")) player_.playOneShot(clip, volumeScale);
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip()) player_.play();
}

void AudioSource::onDisable() { player_.stop(); }
void AudioSource::onDestroy() { player_.stop(); }

}  // namespace zv
