// The names of Zuro's scenes. The hub opens "MainMenu"; the endless run is "MainGame".
#pragma once

#include <string>

namespace zv::games::hexa {

inline constexpr const char* kMenuSceneName = "MainMenu";
inline constexpr const char* kEndlessSceneName = "MainGame";
inline constexpr const char* kLevelListSceneName = "LevelList";
inline constexpr const char* kSplashSceneName = "ZuroSplash";
// "Level1" .. "Level5".
inline std::string levelSceneName(int index) { return "Level" + std::to_string(index + 1); }

}  // namespace zv::games::hexa
