// The records of a board: what a clock is, what a level is, and their JSON form in the level file.
// The enumerations are stored as ints, so their values never change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace zv::games::shootyclocks {

enum class ClockType { NORMAL = 0, BIG_BULLET = 1, FILL_GRID = 2, SPEED_UP = 3, SPEED_DOWN = 4, WALL = 5 };
enum class ArrowRotatingDirection { CLOCKWISE = 0, COUNTER_CLOCKWISE = 1 };
enum class GameMode { Quest = 0, Endless = 1 };
enum class GameEnvironment { PLAY = 0, LEVEL_EDITOR = 1 };
enum class GameState { Prepare = 0, Playing = 1, Paused = 2, LevelCompleted = 3, PreGameOver = 4, GameOver = 5 };

struct ClockData {
  bool isShootingClock = false;
  ClockType clockType = ClockType::NORMAL;
  ArrowRotatingDirection arrowRoratingDirection = ArrowRotatingDirection::CLOCKWISE;
  float arrowRotatingSpeed = 100;
  Vec2 position{};
  Vec2 scale{0.5f, 0.5f};
};

struct LevelData {
  int levelNumber = 1;
  float getStarTime = 0;
  std::vector<ClockData> listClockData;
};

// The level file's JSON text of a record (fields in the file's order).
nlohmann::ordered_json toJson(const LevelData& level);
// A record from its JSON text; the reason in `error` when the text is not a well-formed record.
std::optional<LevelData> levelFromJson(std::string_view text, std::string* error = nullptr);

}  // namespace zv::games::shootyclocks
