// What tells the kit games' copies of one service apart. Each game carries its own copy of the kit
// classes (own names, own singleton, own events); the copies share one body of code and differ
// only in the traits below.
#pragma once

#include <string_view>

#include "platform/engine/engine.h"

namespace zv::tovik {

struct KitCopy {
  std::string_view game;             // the game key, for log lines
  std::string_view bestScoreKey;     // where the best contest score lives (the hub uploads it)
  std::string_view continueFlagKey;  // non-zero keeps the score over a Reset; empty: always cleared
  std::string_view keySpace;         // coins and sound switches; empty: the app's shared keys
};

// Dedeve Zariza: the base copy. Its coins and sound switches sit in a key space of their own.
inline constexpr KitCopy kShootyClocksKit{"ShootyClocks", "ShootyClocks", "clock_sifirlama", "ShootyClocks"};
// The block puzzle (copy 5).
inline constexpr KitCopy kBlockPuzzleKit{"match3030", "match3030", "match3030_sifirlama", ""};
// Devur Odode (copy 12).
inline constexpr KitCopy kMergeChainKit{"mergechain", "mergechain", "", ""};
// Dedu Rorizava (copy 15).
inline constexpr KitCopy kSpinBreakoutKit{"spinbreakout", "spinbreakout", "", ""};

// Stored keys of the kit.
inline constexpr std::string_view kCoinsKey = "TOVIK_COINS";
inline constexpr std::string_view kMuteKey = "MutePreference";
inline constexpr std::string_view kMusicKey = "MusicPreference";
inline constexpr std::string_view kCurrentCharacterKey = "TOVIK_CURRENT_CHARACTER";
inline constexpr std::string_view kNextDailyRewardKey = "TOVIK_NEXT_DAILY_REWARD_TIME";
inline constexpr std::string_view kCurrentScoreKey = "CurrentScore";

// The app's ordinary keys (game keys, continue flags, unlocked characters).
PrefsSpace appPrefs();
// Where a copy keeps its coin balance and its two sound switches.
PrefsSpace copyPrefs(const KitCopy& copy);

// An event that holds one handler that does nothing from the start, so raising it never needs a
// test for subscribers. The kit's score and coin events are of this kind.
template <class... Args>
class PrimedEvent : public Event<Args...> {
 public:
  PrimedEvent() {
    this->subscribe([](Args...) {});
  }
};

// a + b and a - b without leaving the 32-bit range (stored values are 32-bit).
int saturatingAdd(int a, int b);
int saturatingSub(int a, int b);

}  // namespace zv::tovik
