/*
 * Looks up clips by name or list position, plays them on one AudioSource, and keeps the app
 * mixer's volume in step with the saved sound setting. The name map is filled in awake; start
 * remembers the mixer's volume and applies the setting, and onDestroy puts the remembered volume
 * back.
 */
#include "games/stack/vex_sound_manager.h"

#include "games/stack/player_data.h"
#include "games/stack/ui_manager6.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv::games::stack {

std::string_view audioClipName(AudioClips clip) {
  switch (clip) {
    case AudioClips::perfect: return "perfect";
    case AudioClips::split: return "split";
    case AudioClips::UI: return "UI";
  }
  return "";
}

void VexSoundManger::awake() {
  // With two entries of one name the later clip wins here; playSound(int) still reaches both.
  for (const NamedAudio& a : audios) byName_[a.audioName] = a.clip;
}

AudioSource* VexSoundManger::player() {
  // Found or added on the first sound, then reused for the later ones.
  if (!player_) player_ = gameObject().getComponent<AudioSource>();
  if (!player_) player_ = gameObject().addComponent<AudioSource>();
  return player_;
}

void VexSoundManger::play(const std::string& name, const audio::ClipPtr& clip) {
  lastPlayed_ = name;
  AudioSource* source = player();
  source->stop();
  source->setClip(clip);
  source->play();
}

void VexSoundManger::PlaySound(std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    log::error(kAudioClipMissing);
    return;
  }
  play(it->first, it->second);
}

void VexSoundManger::playSound(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || std::size_t(index) >= audios.size()) {
    log::error(kAudioClipMissing);
    return;
  }
  play(audios[std::size_t(index)].audioName, audios[std::size_t(index)].clip);
}

void SoundManager6::start() {
  // Must be read before applySoundSetting overwrites it: a hub volume of 0.6 would otherwise come
  // back as 0 or 1.
  volumeBefore_ = audio::appMixer()->volume();
  isSoundOn = PlayerDataHandler::Instance().soundSetting;
  applySoundSetting();
}

void SoundManager6::applySoundSetting() {
  applied_ = true;
  audio::appMixer()->setVolume(isSoundOn ? 1.0f : 0.0f);
  if (auto* ui = UIManager6::Instance()) ui->ToggleSoundSprite(isSoundOn);
}

void SoundManager6::toggleSoundOnOff() {
  playSound(AudioClips::UI);
  isSoundOn = !isSoundOn;
  applySoundSetting();
  PlayerDataHandler::Instance().soundSetting = isSoundOn;
  PlayerDataHandler::SaveData();
}

void SoundManager6::onDestroy() {
  // The setting is this game's own: the hub gets its volume back when the scene goes.
  if (applied_) audio::appMixer()->setVolume(volumeBefore_);
  forgetInstance(this);
}

}  // namespace zv::games::stack
