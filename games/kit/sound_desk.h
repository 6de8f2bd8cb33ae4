// The sound service's rules, shared by the copies that have one (Dedeve Zariza and the block
// puzzle): effects played as one-shots on the object's audio source with an overlap limit per
// sound and volumes scaled down for overlapping plays, one music track with its states, and the
// stored mute and music switches.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "games/kit/kit_copy.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv {
class AudioSource;
class Component;
}  // namespace zv

namespace zv::tovik {

// One named effect of a sound service: its clip and how many plays of it are running now.
struct Sound {
  audio::ClipPtr clip;
  int simultaneousPlayCount = 0;
};

enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

class SoundDesk {
 public:
  virtual ~SoundDesk() = default;

  // How many plays of the same sound may overlap.
  int maxSimultaneousSounds = 7;
  // Not stored: Stopped after every start until a game plays music.
  PlayingState musicState = PlayingState::Stopped;

  // Starts a timed play and returns at once: beyond the overlap limit the request is dropped;
  // otherwise the clip sounds once at maxVolumeScale (divided by the number of plays now running
  // when autoScaleVolume), and its slot is freed at 70 % of the clip's length.
  void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1);
  // Nothing when music is switched off; otherwise the clip plays (looping) as the music.
  void PlayMusic(Sound& music, bool loop = true);
  void PauseMusic();   // only from Playing
  void ResumeMusic();  // only from Paused
  void StopMusic();    // from any state

  bool IsMuted() const;     // "MutePreference" == 1
  bool IsMusicOff() const;  // "MusicPreference" == 0 (missing = on)
  // Effects and music together.
  void SetMute(bool mute);
  void ToggleMute();
  // Flips the music switch; playing music pauses, paused music resumes, stopped music stays so.
  void ToggleMusic();

  // Each effect that sounded and the volume scale it got (the automation log reads it too).
  Event<const Sound&, float> soundPlayed;

  // The copy's effects by name (the "PlaySound" operation plays one by name).
  virtual std::vector<std::pair<std::string_view, Sound*>> namedSounds() = 0;
  Sound* findSound(std::string_view name);
  // The audio source on the service's object (one is added when the scene has none).
  AudioSource& audioSource();

 protected:
  SoundDesk(const KitCopy& copy, Event<bool>& muteStatusChanged, Event<bool>& musicStatusChanged)
      : copy_(&copy), muteStatusChanged_(&muteStatusChanged), musicStatusChanged_(&musicStatusChanged) {}
  // A template copy: the settings and clips, not the run state.
  SoundDesk(const SoundDesk& other);
  SoundDesk& operator=(const SoundDesk&) = delete;

  virtual Component& deskOwner() = 0;
  // The clip a named sound gets when the scene left it empty.
  virtual audio::ClipPtr kitClip(std::string_view name) const = 0;

  // At start: the stored mute state reaches the audio source.
  void applyStoredMute();
  // When the service stops: its timed plays are gone with it, so no slot would ever be freed.
  void forgetRunningPlays();

 private:
  Sequence timedPlay(Sound& sound, bool autoScaleVolume, float maxVolumeScale);
  bool ensureClip(Sound& sound);

  const KitCopy* copy_;
  Event<bool>* muteStatusChanged_;
  Event<bool>* musicStatusChanged_;
  AudioSource* source_ = nullptr;
};

}  // namespace zv::tovik
