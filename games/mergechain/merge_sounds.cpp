/*
 * Plays effects and looping music through two audio sources, governed by two stored switches.
 * awake() builds the sources, start() applies the switches to them, and the toggles store a new
 * state, update the sources and then announce it. Mute and music are independent, so music that is
 * on keeps playing silently while muted.
 */
#include "games/mergechain/merge_sounds.h"

#include "games/kit/kit_copy.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

namespace {
PrefsSpace switches() { return tovik::copyPrefs(tovik::kMergeChainKit); }
constexpr float kEffectVolume = 0.8f;
constexpr float kMusicVolume = 0.7f;
}  // namespace

// With nothing stored, the defaults here and in IsMusicOn give sound unmuted and music on.
bool MergeSounds::IsMuted() { return switches().getInt(tovik::kMuteKey, 0) == 1; }

bool MergeSounds::IsMusicOn() { return switches().getInt(tovik::kMusicKey, 1) != 0; }

void MergeSounds::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  effects_ = gameObject().addComponent<AudioSource>();
  effects_->setPlayOnAwake(false);
  GameObject* musicObject = world().createObject("Music", &transform());
  music_ = musicObject->addComponent<AudioSource>();
  music_->setPlayOnAwake(false);
  music_->setLoop(true);
  music_->setVolume(kMusicVolume);
}

void MergeSounds::start() {
  // A duplicate left awake() before its sources were created, so the pointers below would be null.
  if (isDuplicate()) return;
  const bool muted = IsMuted();
  effects_->setMute(muted);
  music_->setMute(muted);
  if (IsMusicOn()) {
    music_->setClip(audio::synth::music("lively"));
    music_->play();
  }
}

void MergeSounds::Play(std::string_view effect) {
  MergeSounds* self = instance();
  if (!self || !self->effects_ || IsMuted()) return;
  if (auto clip = audio::synth::effect(effect)) self->effects_->playOneShot(clip, kEffectVolume);
}

void MergeSounds::ToggleMute() {
  const bool mute = !IsMuted();
  switches().setInt(tovik::kMuteKey, mute ? 1 : 0);
  if (effects_) effects_->setMute(mute);
  if (music_) music_->setMute(mute);
  MuteStatusChanged.raise(mute);
}

void MergeSounds::ToggleMusic() {
  const bool on = !IsMusicOn();
  switches().setInt(tovik::kMusicKey, on ? 1 : 0);
  if (music_) {
    if (!on) {
      music_->pause();
    } else if (!music_->clip()) {
      music_->setClip(audio::synth::music("lively"));
      music_->play();
    } else {
      music_->unPause();
    }
  }
  MusicStatusChanged.raise(on);
}

}  // namespace zv::games::mergechain
