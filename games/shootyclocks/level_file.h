// The level file "LevelsData": one entry per level, the JSON of a LevelData followed by ";" and a
// line break. Splitting at ";" gives the entries and one trailing piece, so the level count is the
// number of pieces minus 1. Also the stored progress lists ("1;2;5;") and the values of the game
// that outlive its scenes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/shootyclocks/clock_data.h"

namespace zv::ui {
class Button;
class Image;
class RectTransform;
}  // namespace zv::ui

namespace zv::games::shootyclocks {

inline constexpr std::string_view kLevelsResource = "LevelsData";
inline constexpr std::string_view kLevelSolvedKey = "LevelSolved";
inline constexpr std::string_view kLevelHasStarKey = "LevelHasStar";
inline constexpr std::string_view kMaxLevelSolvedKey = "MaxLevelSolved";

// The text split at ";" (the trailing piece included).
std::vector<std::string> splitEntries(std::string_view text);
// Entries the pieces hold: pieces - 1 (an empty split holds none).
int levelCount(const std::vector<std::string>& pieces);
// The numbers of the entries that are well-formed records, ascending, each once: what the level
// grid offers. A malformed entry is left out with its reason in the log.
std::vector<int> readableLevelNumbers(const std::vector<std::string>& pieces);

// The process-wide values of the game: set by the menu, read by the play scene, kept over reloads.
struct GameSession {
  static inline int levelLoaded = 1;
  static inline GameMode gameMode = GameMode::Endless;
};

class LevelManager {
 public:
  // The first record among the entries (every piece but the last) whose "levelNumber" is the
  // argument. An entry that is not a well-formed record is skipped with its reason in the log,
  // so one bad line does not hide the levels after it.
  static std::optional<LevelData> LoadLevelData(int levelNumber, const std::vector<std::string>& entries);
  // The last record parsed by a lookup.
  static inline std::optional<LevelData> CurrentLoadedLevelData;
};

class ScrollviewSnap;

// The level grid of the menu. Its level entries are loaded from the resource once per app run and
// kept, as is the strip's position between visits to the menu.
class LevelScroller : public Component {
 public:
  static inline std::vector<std::string> data;
  static inline float anchoredPositionX = 0;
  // Loads the resource when the cache is empty; the cached pieces.
  static const std::vector<std::string>& entries();

  ui::RectTransform* content = nullptr;
  int levelNumberInAGroup = 12;
  Color disableColor = Color(1, 1, 1, 0.35f);
  ScrollviewSnap* snap = nullptr;
  GameObject* dotsRow = nullptr;  // holds one dot per page
  void start() override;
  void update() override;
  // The buttons of the grid, level 1 first.
  const std::vector<ui::Button*>& buttons() const { return buttons_; }

 private:
  std::vector<ui::Button*> buttons_;
  std::vector<ui::Image*> dots_;
};

// A stored list of level numbers ("1;2;5;").
bool listHolds(std::string_view stored, int level);
// Records the level in the list under `key`; true when it was not there before.
bool recordLevel(std::string_view key, int level);
// The largest level number of "LevelSolved", counting from 1.
int highestSolved();

}  // namespace zv::games::shootyclocks
