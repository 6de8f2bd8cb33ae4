/*
 * Splits the level text into entries, looks up level records by number, and keeps lists of level
 * numbers in the preferences. LevelScroller::entries() fills a static cache from an author's own
 * file or else the shipped resource, and its pieces are what readableLevelNumbers() and
 * LoadLevelData() work on. Level text and progress lists both go through splitEntries(), so both
 * rely on a ";" after the last item.
 */
#include "games/shootyclocks/level_file.h"

#include <algorithm>
#include <charconv>

#include "games/kit/kit_copy.h"
#include "games/shootyclocks/authoring_settings.h"
#include "platform/system/system.h"

namespace zv::games::shootyclocks {
namespace {

// Far above any level file worth playing (the shipped one is a few tens of kilobytes).
constexpr std::size_t kMaxLevelFileBytes = 8u << 20;

// The whole piece must be a number: " 12 " gives 12, while "", "12a" and a value too large for int
// give nullopt, so listedLevels() drops them.
std::optional<int> asInt(std::string_view piece) {
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return v;
}

std::vector<int> listedLevels(std::string_view stored) {
  std::vector<int> out;
  const auto pieces = splitEntries(stored);
  // Leaves out the piece after the last ";": "1;2;5;" gives 1, 2 and 5, but "1;2" gives just 1.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    if (auto v = asInt(pieces[i])) out.push_back(*v);
  return out;
}

}  // namespace

std::vector<std::string> splitEntries(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(';', from);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(from));
      return pieces;
    }
    pieces.emplace_back(text.substr(from, at - from));
    // After a closing ";" this equals text.size(), where find() returns npos and substr() an empty
    // trailing piece.
    from = at + 1;
  }
}

int levelCount(const std::vector<std::string>& pieces) { return pieces.empty() ? 0 : int(pieces.size()) - 1; }

std::vector<int> readableLevelNumbers(const std::vector<std::string>& pieces) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    std::string error;
    if (const std::optional<LevelData> level = levelFromJson(pieces[i], &error)) numbers.push_back(level->levelNumber);
    else log::warn("ShootyClocks: level entry " + std::to_string(i + 1) + " left out of the grid: " + error);
  }
  // unique() removes equal neighbours only, so the sort must come first: 3, 1, 3 becomes 1, 3.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::optional<LevelData> LevelManager::LoadLevelData(int levelNumber, const std::vector<std::string>& entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    std::string error;
    std::optional<LevelData> level = levelFromJson(entries[i], &error);
    if (!level) {
      log::warn("ShootyClocks: level entry " + std::to_string(i + 1) + " skipped: " + error);
      continue;
    }
    // Set before the numbers are compared, so after a miss it holds the last well-formed entry,
    // not the level asked for.
    CurrentLoadedLevelData = level;
    if (level->levelNumber == levelNumber) return level;
  }
  return std::nullopt;
}

const std::vector<std::string>& LevelScroller::entries() {
  // A failed load leaves the cache empty and the next call tries again; once it is filled, the
  // settings are not read here.
  if (!data.empty()) return data;
  const std::filesystem::path own = AuthoringSettings::load().playLevelFile;
  if (!own.empty()) {
    // An author playing the editor's levels: told so by the settings, never by default.
    const sys::FileRead read = sys::readRegularFile(own, kMaxLevelFileBytes);
    if (read.bytes) {
      log::info("ShootyClocks: playing the levels of " + own.string());
      data = splitEntries(*read.bytes);
      return data;
    }
    log::warn("ShootyClocks: the level file " + own.string() + " is not readable (" + read.error +
              "); playing the shipped levels");
  }
  if (auto text = sys::SystemServices::instance().resources.load(kLevelsResource)) data = splitEntries(*text);
  else log::warn("ShootyClocks: no \"LevelsData\" resource; the level grid is empty");
  return data;
}

bool listHolds(std::string_view stored, int level) {
  const auto levels = listedLevels(stored);
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool recordLevel(std::string_view key, int level) {
  PrefsStore& prefs = PrefsStore::instance();
  const std::string stored = prefs.getString(key);
  if (listHolds(stored, level)) return false;
  // The closing ";" keeps the new number readable for listedLevels(): "1;2;" and 5 become
  // "1;2;5;".
  prefs.setString(key, stored + std::to_string(level) + ";");
  return true;
}

int highestSolved() {
  const auto levels = listedLevels(PrefsStore::instance().getString(kLevelSolvedKey));
  // The empty check keeps the end iterator from being dereferenced.
  return std::max(1, levels.empty() ? 1 : *std::max_element(levels.begin(), levels.end()));
}

}  // namespace zv::games::shootyclocks
