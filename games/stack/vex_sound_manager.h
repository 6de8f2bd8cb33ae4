// The game's named sound player: clips listed by name, played on one shared audio player (a new
// sound cuts the one before off), and SoundManager6, which adds the saved sound setting applied
// through the master volume.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "games/stack/lazy_singleton.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zv {
class AudioSource;
}

namespace zv::games::stack {

enum class AudioClips { perfect = 0, split = 1, UI = 2 };
std::string_view audioClipName(AudioClips clip);

inline constexpr std::string_view kAudioClipMissing = "audio clip does not exist";

struct NamedAudio {
  std::string audioName;
  audio::ClipPtr clip;
};

class VexSoundManger : public Component {
 public:
  // Scene data.
  std::vector<NamedAudio> audios;

  void PlaySound(std::string_view name);
  void playSound(AudioClips clip) { PlaySound(audioClipName(clip)); }
  void playSound(int index);
  // The name of the clip that last started (empty before any).
  const std::string& lastPlayed() const { return lastPlayed_; }

  void awake() override;

 private:
  void play(const std::string& name, const audio::ClipPtr& clip);
  AudioSource* player();
  std::map<std::string, audio::ClipPtr, std::less<>> byName_;
  AudioSource* player_ = nullptr;
  std::string lastPlayed_;
};

class SoundManager6 : public VexSoundManger, public LazySingleton<SoundManager6> {
 public:
  bool isSoundOn = true;

  // The sound button.
  void toggleSoundOnOff();
  // Master volume 1 when on, 0 when off, and the button's matching sprite.
  void applySoundSetting();

  void start() override;
  void onDestroy() override;

 private:
  float volumeBefore_ = 1;
  bool applied_ = false;
};

}  // namespace zv::games::stack
