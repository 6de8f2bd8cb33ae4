// The eight mini-games as the launcher knows them: the game key names a game everywhere (the
// preferences store, the user record, leaderboard queries); `which_game` is what the game scene
// reads; the presence index is what the record's `where` holds while the player is in it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zv::app {

struct GameEntry {
  std::string_view key;
  std::string_view launchOperation;
  int whichGame;
  int presenceIndex;
  bool entryAdvert;    // free games show the game-entry video first
  bool loadingOverlay;
  std::string_view resetFlag;  // empty: none
  std::string_view scene;
  int premiumIndex;  // 0..3 for the premium games, -1 for the free ones
  std::string_view displayName;
  std::string_view displayNameTurkish;
};

inline constexpr std::array<GameEntry, 8> kGames = {{
    {"stacktheblocks", "goto_stacktheblocks", 0, 1, true, true, "stacktheblocks_sifirlama", "Main Scene", -1,
     "Rariv azu Vadude", "Rariv azu Vadude"},
    {"spinbreakout", "goto_SpinBreakout", 1, 2, true, true, "", "SpinBreakout", -1, "Dedu Rorizava", "Dedu Rorizava"},
    {"hexa", "goto_hexa", 2, 3, true, true, "", "MainMenu", -1, "Zuro", "Zuro"},
    {"match3030", "goto_match3030", 3, 4, true, false, "", "match3030", -1, "Block Puzzle", "Blok Bulmaca"},
    {"roundball", "goto_roundball", 4, 5, false, true, "", "RoundBall_menu", 0, "Darar Aziz", "Darar Aziz"},
    {"mergechain", "goto_merge", 5, 6, false, true, "", "mergechain", 1, "Devur Odode", "Devur Odode"},
    {"720", "goto_720", 6, 7, false, true, "", "Game", 2, "720", "720"},
    {"ShootyClocks", "goto_ShootyClocks", 7, 8, false, true, "clock_sifirlama", "FirstScene", 3, "Dedeve Zariza",
     "Dedeve Zariza"},
}};

// The order of the score upload's update map.
inline constexpr std::array<std::string_view, 8> kUploadOrder = {
    "stacktheblocks", "hexa", "spinbreakout", "match3030", "roundball", "mergechain", "720", "ShootyClocks"};

// Premium entry: access key and price by premium index.
inline constexpr std::array<std::string_view, 4> kAccessKeys = {"pre1_access", "pre2_access", "pre3_access",
                                                                 "pre4_access"};

std::optional<GameEntry> gameByKey(std::string_view key);
std::optional<GameEntry> gameByPremiumIndex(int index);
std::optional<GameEntry> gameByScene(std::string_view scene);

}  // namespace zv::app
