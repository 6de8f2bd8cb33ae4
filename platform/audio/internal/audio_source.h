// The audio player as a component: a clip with volume, loop, mute and play-on-awake, played
// on its object's mixer voices. It plays when enabled (if playOnAwake) and goes silent when
// disabled or destroyed. Like any source it refuses to play while it is not active and
// enabled. Sound reaches the app mixer (audio::appMixer()) as it was when the source was made.
#pragma once

#include "platform/audio/internal/audio_player.h"
#include "platform/engine/internal/component.h"

namespace zv {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A template copy: the settings, not what is playing.
  AudioSource(const AudioSource& other);

  void setClip(audio::ClipPtr clip) { player_.setClip(std::move(clip)); }
  const audio::ClipPtr& clip() const { return player_.clip(); }
  void setVolume(float volume) { player_.setVolume(volume); }
  float volume() const { return player_.volume(); }
  void setLoop(bool loop) { player_.setLoop(loop); }
  bool loop() const { return player_.loop(); }
  void setMute(bool mute) { player_.setMute(mute); }
  bool mute() const { return player_.mute(); }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool playOnAwake() const { return playOnAwake_; }

  void play();
  void pause() { player_.pause(); }
  void unPause() { player_.unPause(); }
  void stop() { player_.stop(); }
  void playOneShot(const audio::ClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const { return player_.isPlaying(); }

  audio::AudioPlayer& player() { return player_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool canPlay(const char* what) const;

  audio::AudioPlayer player_;
  bool playOnAwake_ = true;
};

}  // namespace zv
