// The block game's own saved record: cash, the skins bought, the skin in use and the sound
// setting, in "gameData.sv" in the persistent data folder. Read once per process; written whole
// and crash-safe by every save, so a killed app finds the old record or the new one. A file that
// cannot be read is moved aside (and logged) before the defaults take its place, so nothing the
// player earned is overwritten unseen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zv::games::stack {

struct PlayerData {
  float cash = 10;
  std::vector<int> unlockedSkinItems;
  int selectedSkinID = 0;
  bool soundSetting = true;
};

inline constexpr const char* kPlayerDataFileName = "gameData.sv";

class PlayerDataHandler {
 public:
  // The record; the first access runs Create().
  static PlayerData& Instance();
  static std::filesystem::path FilePath();

  static void Create();
  static void SaveData();
  static void Clear();

  // The record encoded as the file holds it, and back (false for anything unreadable).
  static std::string encode(const PlayerData& data);
  static bool decode(const std::string& text, PlayerData& out);

  // Forgets the record of this process, so the next access reads the file again (a restart).
  static void forgetForRestart();
};

}  // namespace zv::games::stack
