// The game's sounds. This game's kit copy has no sound service, so the board's few effects (a
// tick as a tile joins the chain, a sparkle for a merge, a chime for a won power-up, a pop, a
// whoosh for swaps and scrambles, a thud for a dead board) and its music live here. The two
// switches are the kit's shared "MutePreference" (mutes everything) and "MusicPreference".
#pragma once

#include <string_view>

#include "platform/engine/engine.h"

namespace zv {
class AudioSource;
}

namespace zv::games::mergechain {

class MergeSounds : public Singleton<MergeSounds> {
 public:
  inline static Event<bool> MuteStatusChanged;   // true: now muted
  inline static Event<bool> MusicStatusChanged;  // true: music now on

  // One of the synth presets, unless muted or no sound object is in the scene.
  static void Play(std::string_view effect);
  static bool IsMuted();
  static bool IsMusicOn();

  void ToggleMute();
  void ToggleMusic();

  void awake() override;
  void start() override;

 private:
  AudioSource* effects_ = nullptr;
  AudioSource* music_ = nullptr;
};

}  // namespace zv::games::mergechain
