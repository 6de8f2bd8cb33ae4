// Zuro's saved record, "GameData.dat" in the persistent data folder: scores, the skins bought, the
// levels opened and their stars, the points that pay for skins and the sound switch. It is
// written whole, field by field in the order below, and every save replaces the file crash-safe
// (a temporary file, synced, renamed over the old one), so a killed app finds the old record or
// the new one. A file that cannot be read is kept aside under a new name before the defaults
// take its place, so nothing the player earned is overwritten unseen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zv::games::hexa {

inline constexpr int kTotalLevel = 5;
inline constexpr int kSkinCount = 12;
inline constexpr int kAchievementCount = 5;
inline constexpr const char* kGameDataFileName = "GameData.dat";

struct GameData {
  bool isGameStartedFirstTime = true;  // a record nobody has set up yet
  bool isMusicOn = true;
  bool fbBtnClicked = false;
  bool twitterBtnClicked = false;
  std::int32_t bestScore = 0;
  std::int32_t lastScore = 0;
  std::array<bool, kSkinCount> skinUnlocked{};
  std::array<bool, kAchievementCount> achievements{};
  std::int32_t selectedSkin = 0;
  std::int32_t points = 0;
  std::array<bool, kTotalLevel> levels{};
  std::array<std::int32_t, kTotalLevel> starAchieved{};

  // The record of a first start: 10 points, the first level and the first skin open.
  static GameData defaults();
  bool operator==(const GameData&) const = default;
};

// The serializer's encoding: a tag and a version, then the fields in their order (booleans as one
// byte, integers as four bytes little-endian, arrays after their length).
std::string encode(const GameData& data);
// Nothing for bytes that are not exactly one encoded record.
std::optional<GameData> decode(const std::string& bytes);

class GameDataFile {
 public:
  explicit GameDataFile(std::filesystem::path file) : file_(std::move(file)) {}
  // "GameData.dat" in the app's data folder.
  static GameDataFile inDataFolder();

  // The stored record, or nothing when the file is missing or unreadable. An unreadable file is
  // renamed aside first (and logged), so the defaults written next do not replace it.
  std::optional<GameData> load() const;
  bool save(const GameData& data) const;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace zv::games::hexa
