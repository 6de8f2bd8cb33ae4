/*
 * Reacts to scene loads by starting or stopping the music, and gates playback on the two mute
 * flags. The flags are loaded from the preferences at each start of the game scene, and a toggle
 * updates both the flag and its preference.
 */
#include "games/720/audio_manager.h"

#include <string>

#include "games/720/scenes.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv::games::run720 {

void AudioManager9::awake() {
  Singleton::awake();
  // A duplicate leaves before subscribing, so it never reacts to a scene load.
  if (isDuplicate()) return;
  world().dontDestroyOnLoad(&gameObject());
  // The scene that creates the first instance raises this too, once it is built.
  sceneLoaded_ = world().sceneLoaded.scoped([this](const std::string& scene) {
    if (scene == kGameSceneName) SceneStarted();
    else StopMusic();
  });
}

void AudioManager9::onDestroy() {
  sceneLoaded_.reset();
  Singleton::onDestroy();
}

void AudioManager9::SceneStarted() {
  auto& prefs = PrefsStore::instance();
  muteMusic = prefs.getInt(kMuteMusicKey) == 1;
  muteEfx = prefs.getInt(kMuteEfxKey) == 1;
  PlayMusic(menuMusic);
}

void AudioManager9::PlaySound(const audio::ClipPtr& clip) {
  if (muteEfx || !efxPlayer || !clip) return;
  efxPlayer->playOneShot(clip);
}

void AudioManager9::PlayMusic(const audio::ClipPtr& clip) {
  if (muteMusic || !musicPlayer || !clip) return;
  if (musicPlayer->clip() != clip) {
    musicPlayer->stop();
    musicPlayer->setClip(clip);
  }
  if (!musicPlayer->isPlaying()) musicPlayer->play();
}

void AudioManager9::PlayMusic(const LazyClip& clip) {
  // Checked before get(), which could render the clip even though it would not be played.
  if (!muteMusic) PlayMusic(clip.get());
}

void AudioManager9::StopMusic() {
  if (musicPlayer) musicPlayer->stop();
}

void AudioManager9::ToggleMusic() {
  auto& prefs = PrefsStore::instance();
  if (muteMusic) {
    // Cleared first, since PlayMusic returns at once while this is set.
    muteMusic = false;
    PlayMusic(menuMusic);
    prefs.setInt(kMuteMusicKey, 0);
  } else {
    muteMusic = true;
    StopMusic();
    prefs.setInt(kMuteMusicKey, 1);
  }
  PlaySound(buttonClick);
}

void AudioManager9::ToggleEfx() {
  PrefsStore::instance().setInt(kMuteEfxKey, muteEfx ? 0 : 1);
  muteEfx = !muteEfx;
  // Played after the flip, so switching effects on gives a click and switching them off is silent.
  PlaySound(buttonClick);
}

}  // namespace zv::games::run720
