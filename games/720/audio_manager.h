// 720's sound manager: an effects player and a music player, the game's clips and the two mute
// switches kept in the preferences store ("MuteMusic", "MuteEfx"; 1 = muted).
//
// It is a persistent singleton: the first instance survives scene loads and a later one removes
// itself. On every load of "Game" it reads the switches again and starts the menu music; on the
// load of any other scene it stops its music, so the game's track does not play over the hub.
#pragma once

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv {
class AudioSource;
}

namespace zv::games::run720 {

inline constexpr const char* kMuteMusicKey = "MuteMusic";
inline constexpr const char* kMuteEfxKey = "MuteEfx";

// A clip made the first time it is needed: a music bed takes a moment to render, and with music
// switched off it never is.
class LazyClip {
 public:
  using Maker = audio::ClipPtr (*)();
  LazyClip() = default;
  explicit LazyClip(Maker make) : make_(make) {}
  const audio::ClipPtr& get() const {
    if (!clip_ && make_) clip_ = make_();
    return clip_;
  }

 private:
  Maker make_ = nullptr;
  mutable audio::ClipPtr clip_;
};

class AudioManager9 : public Singleton<AudioManager9> {
 public:
  // Set by the scene.
  AudioSource* efxPlayer = nullptr;
  AudioSource* musicPlayer = nullptr;
  LazyClip menuMusic, gameMusic;
  audio::ClipPtr buttonClick, shoot, obstacleHit, gameOver, perfectShoot, coinPick, newBest;

  bool muteMusic = false;
  bool muteEfx = false;

  // A one-shot on the effects player, unless effects are muted.
  void PlaySound(const audio::ClipPtr& clip);
  // Puts the clip on the music player and starts it unless it is already playing it; nothing
  // while music is muted.
  void PlayMusic(const audio::ClipPtr& clip);
  void PlayMusic(const LazyClip& clip);
  void StopMusic();

  // The switches, as the music and effects buttons flip them.
  void ToggleMusic();
  void ToggleEfx();

  // What the scene start does: read the switches, play the menu music.
  void SceneStarted();

  void awake() override;
  void onDestroy() override;

 private:
  Subscription sceneLoaded_;
};

}  // namespace zv::games::run720
