// A sound source without the component system: one clip with its volume, loop and mute, played
// on a "main" voice that a new play() cuts off, plus one-shots that overlap it and each other.
// Pause, unPause, stop, volume and mute act on all of its voices at once, one-shots included.
// The AudioSource component is a thin wrapper over this.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/internal/mixer.h"

namespace zv::audio {

class AudioPlayer {
 public:
  explicit AudioPlayer(std::shared_ptr<Mixer> mixer = appMixer());
  ~AudioPlayer();  // stops every voice it started
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  void setClip(ClipPtr clip) { clip_ = std::move(clip); }  // takes effect at the next play()
  const ClipPtr& clip() const { return clip_; }
  void setVolume(float volume);  // clamped to 0..1
  float volume() const { return volume_; }
  void setMute(bool mute);
  bool mute() const { return mute_; }
  void setLoop(bool loop) { loop_ = loop; }  // takes effect at the next play()
  bool loop() const { return loop_; }

  // The clip from the top on the main voice; without a clip the previous main voice just stops.
  // One-shots already sounding carry on.
  void play();
  void pause();    // holds every voice sounding now, one-shots too
  void unPause();  // lets the held voices go on
  void stop();     // every voice, one-shots too
  // Overlaps everything else; plays even while the player is paused (a button click over
  // paused music), at the player's volume times `volumeScale` (>= 0, the result capped at 1).
  VoiceId playOneShot(const ClipPtr& clip, float volumeScale = 1);

  bool isPlaying() const;  // some voice of this player is sounding (not paused, not over)
  bool isPaused() const;   // pause() was called and no unPause(), play() or stop() since
  VoiceId mainVoice() const { return main_; }
  Mixer& mixer() { return *mixer_; }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  float voiceVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void applyVolumes();
  void forgetEnded();

  std::shared_ptr<Mixer> mixer_;
  ClipPtr clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool paused_ = false;
  VoiceId main_;
  std::vector<OneShot> oneShots_;
};

}  // namespace zv::audio
