// The two copies of the sound service. Devur Odode and Dedu Rorizava have none (their sound
// operations do nothing). The Dedeve Zariza copy keeps its mute and music switches in its own key
// space; the block puzzle's are the shared ones.
#pragma once

#include "games/kit/kit_singleton.h"
#include "games/kit/sound_desk.h"

namespace zv::tovik {

template <class Self>
class SoundService : public KitSingleton<Self>, public SoundDesk {
 public:
  // Process-wide for the copy; they start with no handler.
  inline static Event<bool> MuteStatusChanged;   // true: now muted
  inline static Event<bool> MusicStatusChanged;  // true: music now on

  void start() override { applyStoredMute(); }
  void onDisable() override { forgetRunningPlays(); }

 protected:
  explicit SoundService(const KitCopy& copy) : SoundDesk(copy, MuteStatusChanged, MusicStatusChanged) {}
  SoundService(const SoundService& other) : KitSingleton<Self>(other), SoundDesk(other) {}
  Component& deskOwner() override { return *this; }
};

// Dedeve Zariza.
class SoundManager final : public SoundService<SoundManager> {
 public:
  SoundManager() : SoundService(kShootyClocksKit) {}

  Sound button;
  Sound passLevelWithStar;
  Sound passLevel;
  Sound hitNormalClock;
  Sound hitUnNormalClock;
  Sound gameOver;

  std::vector<std::pair<std::string_view, Sound*>> namedSounds() override;

 protected:
  audio::ClipPtr kitClip(std::string_view name) const override;
};

// The block puzzle; `background` is its music.
class SoundManager5 final : public SoundService<SoundManager5> {
 public:
  SoundManager5() : SoundService(kBlockPuzzleKit) {}

  Sound background;
  Sound button;
  Sound coin;
  Sound gameOver;
  Sound tick;
  Sound rewarded;
  Sound unlock;
  Sound getPoint;

  std::vector<std::pair<std::string_view, Sound*>> namedSounds() override;

 protected:
  audio::ClipPtr kitClip(std::string_view name) const override;
};

}  // namespace zv::tovik
