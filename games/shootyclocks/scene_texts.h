// The player-facing texts of the game's scenes in Turkish and English (the praise and
// completion lines of the play are the game's own and are shown as written).
#pragma once

#include <string>

namespace zv::games::shootyclocks {

struct SceneTexts {
  std::string title, levels, endless, settings, sound, music, close, shoot, score, next, retry, continueRun, menu,
      missingLevel, leaderboard, achievements, newBest, paused, resume, home, tagline, best, on, off;
};

SceneTexts sceneTexts();

}  // namespace zv::games::shootyclocks
