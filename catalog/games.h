// The eight mini-games, written out once. Every layer reads this table: the backend (which record
// children hold scores and what they may hold), the hub (launcher, score upload and restore, score
// and presence texts, premium entry, cards) and the games registry (which scene each game opens
// with). A ninth game is one more row here plus its folder under games/.
//
// This folder sits below every other one: it includes nothing of the project, so the backend, the
// platform, the hub and the games may all read it without an include pointing the wrong way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zv::catalog {

struct GameInfo {
  // Names the game everywhere: the preferences store, the record child with the contest score,
  // leaderboard queries and the contest results.
  std::string_view key;
  // The hub operation (on "ayarlar") that launches it.
  std::string_view launchOperation;
  // What the hub stores in "which_game" before the launch.
  int whichGame;
  // What the record's `where` holds while the player is in it (0 is the hub).
  int presenceIndex;
  // Free games show the game-entry video before they load.
  bool entryAdvert;
  bool loadingOverlay;
  // The preference the launcher clears so the game starts fresh; empty when it has none.
  std::string_view resetFlag;
  // The scene the launch opens.
  std::string_view scene;
  // 0..3 for the four premium games, -1 for the free ones.
  int premiumIndex;
  // Coins that one day's entry to a premium game costs (0 for the free ones).
  int premiumPrice;
  std::string_view nameEnglish;
  std::string_view nameTurkish;
  // The game's colour on its card and emblem, as 0xRRGGBB.
  std::uint32_t colour;
  // What a shared server lets a player's contest score be: at most this many points per minute of
  // play the server saw in the game, and never more than the daily cap. Each row says where its
  // bound came from.
  int pointsPerMinute;
  std::int32_t dailyScoreCap;
};

inline constexpr int kGameCount = 8;

// In the order of the hub's cards.
inline constexpr std::array<GameInfo, kGameCount> kGames = {{
    {"stacktheblocks", "goto_stacktheblocks", 0, 1, true, true, "stacktheblocks_sifirlama", "Main Scene", -1, 0,
     "Rariv azu Vadude", "Rariv azu Vadude", 0xFF8A3D,
     // Seeded tower bot, perfect blocks: 59 points/min at most; a tap sooner per block, twice that.
     120, 10000},
    {"spinbreakout", "goto_SpinBreakout", 1, 2, true, true, "", "SpinBreakout", -1, 0, "Dedu Rorizava",
     "Dedu Rorizava", 0x7B61FF,
     // Seeded tapping bot: 51 points/min at most; a skilled player aims the ball, so 3.5 times that.
     180, 20000},
    {"hexa", "goto_hexa", 2, 3, true, true, "", "MainMenu", -1, 0, "Zuro", "Zuro", 0x2EC4B6,
     // Seeded bot, a tap per 0.7 s: 280 points/min at most; a skilled player taps 3 a second (900).
     900, 100000},
    {"match3030", "goto_match3030", 3, 4, true, false, "", "match3030", -1, 0, "Block Puzzle", "Blok Bulmaca",
     0x118AB2,
     // Seeded bot, a move per second or more: 20 points/min; a piece a second clearing groups, 240.
     240, 50000},
    {"roundball", "goto_roundball", 4, 5, false, true, "", "RoundBall_menu", 0, 250, "Darar Aziz", "Darar Aziz",
     0xFF5C7A,
     // Seeded arena bot: 22 points/min at most; a skilled player takes a point every 0.5 s (120).
     120, 10000},
    {"mergechain", "goto_merge", 5, 6, false, true, "", "mergechain", 1, 250, "Devur Odode", "Devur Odode",
     0xB04AE0,
     // Seeded chain bot: 1664 points/min at most in short games; long ones merge bigger tiles (x3.6).
     6000, 3000000},
    {"720", "goto_720", 6, 7, false, true, "", "Game", 2, 250, "720", "720", 0x3A86FF,
     // Seeded run bot, every launch perfect (4 points): 69 points/min at most; coins too, 180.
     180, 20000},
    {"ShootyClocks", "goto_ShootyClocks", 7, 8, false, true, "clock_sifirlama", "FirstScene", 3, 250,
     "Dedeve Zariza", "Dedeve Zariza", 0xF4A300,
     // Seeded clock bot, a shot per 1.2 s: 32 points/min; a skilled player hits every 0.4 s (150).
     150, 20000},
}};

// The order in which the hub's score upload lists the keys in its one update.
inline constexpr std::array<std::string_view, kGameCount> kUploadOrder = {
    "stacktheblocks", "hexa", "spinbreakout", "match3030", "roundball", "mergechain", "720", "ShootyClocks"};

// The record child that holds a day's entry to premium game N (by premium index).
inline constexpr std::array<std::string_view, 4> kPremiumAccessKeys = {"pre1_access", "pre2_access", "pre3_access",
                                                                        "pre4_access"};

// What `where` holds while the player is on the hub.
inline constexpr int kHubPresenceIndex = 0;

constexpr std::optional<GameInfo> gameByKey(std::string_view key) {
  for (const auto& g : kGames)
    if (g.key == key) return g;
  return std::nullopt;
}
constexpr std::optional<GameInfo> gameByPremiumIndex(int index) {
  for (const auto& g : kGames)
    if (g.premiumIndex >= 0 && g.premiumIndex == index) return g;
  return std::nullopt;
}
constexpr std::optional<GameInfo> gameByScene(std::string_view scene) {
  for (const auto& g : kGames)
    if (g.scene == scene) return g;
  return std::nullopt;
}
constexpr std::optional<GameInfo> gameByPresenceIndex(int index) {
  for (const auto& g : kGames)
    if (g.presenceIndex == index) return g;
  return std::nullopt;
}

// The table checks itself where a slip would be silent: keys, operations, scenes, presence indexes
// and `which_game` values are unique, the upload lists every key once, and each premium index
// 0..3 is held by exactly one game.
namespace detail {
constexpr bool tableIsConsistent() {
  for (int i = 0; i < kGameCount; ++i) {
    for (int j = i + 1; j < kGameCount; ++j) {
      const auto& a = kGames[static_cast<std::size_t>(i)];
      const auto& b = kGames[static_cast<std::size_t>(j)];
      if (a.key == b.key || a.launchOperation == b.launchOperation || a.scene == b.scene ||
          a.presenceIndex == b.presenceIndex || a.whichGame == b.whichGame)
        return false;
    }
  }
  for (auto key : kUploadOrder) {
    int seen = 0;
    for (const auto& g : kGames) seen += g.key == key ? 1 : 0;
    if (seen != 1) return false;
  }
  for (int p = 0; p < static_cast<int>(kPremiumAccessKeys.size()); ++p) {
    int holders = 0;
    for (const auto& g : kGames) holders += g.premiumIndex == p ? 1 : 0;
    if (holders != 1) return false;
  }
  for (const auto& g : kGames)
    if (g.presenceIndex == kHubPresenceIndex || (g.premiumIndex >= 0) != (g.premiumPrice > 0)) return false;
  return true;
}
}  // namespace detail
static_assert(detail::tableIsConsistent(), "the game table has a duplicate or missing entry");

}  // namespace zv::catalog
