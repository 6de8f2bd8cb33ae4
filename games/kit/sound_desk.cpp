/*
 * Plays effects and one music track through a single audio source on the owner's object. Each
 * effect runs as a timed sequence that holds one of its sound's slots, while music moves between
 * Playing, Paused and Stopped. The mute and music switches live in the copy's preferences and are
 * read from there each time.
 */
#include "games/kit/sound_desk.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv::tovik {

// source_ is left null so that the copy looks up the source on its own object.
SoundDesk::SoundDesk(const SoundDesk& other)
    : maxSimultaneousSounds(other.maxSimultaneousSounds),
      copy_(other.copy_),
      muteStatusChanged_(other.muteStatusChanged_),
      musicStatusChanged_(other.musicStatusChanged_) {}

AudioSource& SoundDesk::audioSource() {
  if (!source_) {
    GameObject& object = deskOwner().gameObject();
    source_ = object.getComponent<AudioSource>();
    if (!source_) {
      source_ = object.addComponent<AudioSource>();
      source_->setPlayOnAwake(false);
    }
  }
  return *source_;
}

Sound* SoundDesk::findSound(std::string_view name) {
  for (auto& [n, s] : namedSounds())
    if (n == name) return s;
  return nullptr;
}

bool SoundDesk::ensureClip(Sound& sound) {
  if (!sound.clip)
    for (auto& [name, s] : namedSounds())
      if (s == &sound) sound.clip = kitClip(name);
  return sound.clip && !sound.clip->empty();
}

void SoundDesk::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
  deskOwner().startSequence(timedPlay(sound, autoScaleVolume, maxVolumeScale));
}

Sequence SoundDesk::timedPlay(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  // Checked before the slot is taken, because this early exit would never give it back.
  if (!ensureClip(sound)) co_return;
  ++sound.simultaneousPlayCount;
  float volume = maxVolumeScale;
  // The count includes this play: the third overlapping one at a maximum of 1 gets 1/3.
  if (autoScaleVolume && sound.simultaneousPlayCount > 0)
    volume = maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount);
  audioSource().playOneShot(sound.clip, volume);
  soundPlayed.raise(sound, volume);
  // The clip sounds in real time (it finishes while the game is paused), so its slot is freed in
  // real time too; in game time a pause would hold every slot and silence the pause menu's clicks.
  co_await WaitRealSeconds{0.7f * static_cast<float>(sound.clip->length())};
  // Clamped in case the count was zeroed while this play waited.
  sound.simultaneousPlayCount = std::max(0, sound.simultaneousPlayCount - 1);
}

void SoundDesk::forgetRunningPlays() {
  for (auto& [name, s] : namedSounds()) s->simultaneousPlayCount = 0;
}

void SoundDesk::PlayMusic(Sound& music, bool loop) {
  if (IsMusicOff()) return;
  if (!ensureClip(music)) return;
  AudioSource& source = audioSource();
  source.setClip(music.clip);
  source.setLoop(loop);
  source.play();
  musicState = PlayingState::Playing;
}

void SoundDesk::PauseMusic() {
  if (musicState != PlayingState::Playing) return;
  audioSource().pause();
  musicState = PlayingState::Paused;
}

void SoundDesk::ResumeMusic() {
  if (musicState != PlayingState::Paused) return;
  audioSource().unPause();
  musicState = PlayingState::Playing;
}

void SoundDesk::StopMusic() {
  audioSource().stop();
  musicState = PlayingState::Stopped;
}

bool SoundDesk::IsMuted() const { return copyPrefs(*copy_).getInt(kMuteKey, 0) == 1; }

bool SoundDesk::IsMusicOff() const { return copyPrefs(*copy_).getInt(kMusicKey, 1) == 0; }

void SoundDesk::SetMute(bool mute) { audioSource().setMute(mute); }

void SoundDesk::applyStoredMute() { SetMute(IsMuted()); }

void SoundDesk::ToggleMute() {
  const bool nowMuted = !IsMuted();
  // Stored before the event, so a handler asking IsMuted() gets the new state.
  copyPrefs(*copy_).setInt(kMuteKey, nowMuted ? 1 : 0);
  muteStatusChanged_->raise(nowMuted);
  SetMute(nowMuted);
}

void SoundDesk::ToggleMusic() {
  if (!IsMusicOff()) {
    copyPrefs(*copy_).setInt(kMusicKey, 0);
    if (musicState == PlayingState::Playing) PauseMusic();
    // The event carries true for music on, the opposite sense of IsMusicOff().
    musicStatusChanged_->raise(false);
  } else {
    copyPrefs(*copy_).setInt(kMusicKey, 1);
    if (musicState == PlayingState::Paused) ResumeMusic();
    musicStatusChanged_->raise(true);
  }
}

}  // namespace zv::tovik
