// Settings of the authoring tool: where the level editor writes its level file and its snapshots,
// and which level file the game plays. The defaults live in the "shootyclocks_authoring" resource;
// a shootyclocks_authoring.json in the data folder overrides any key for one installation. A
// relative path is taken inside the data folder; an empty level file to play means the shipped
// "LevelsData", so a player's game never reads an author's file unless told to.
#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zv::games::shootyclocks {

inline constexpr std::string_view kAuthoringSettingsName = "shootyclocks_authoring";

struct AuthoringSettings {
  std::filesystem::path editorLevelFile;  // the file SaveLevel and OverwriteLevel write
  std::filesystem::path snapshotDir;      // where TakeScreenshot puts <level>.png
  std::filesystem::path playLevelFile;    // empty: the shipped levels

  // From the resource and the data folder's file.
  static AuthoringSettings load();
  // From two files (either may be missing), relative paths resolved inside `dataDir`.
  static AuthoringSettings loadFrom(const std::filesystem::path& defaults, const std::filesystem::path& overrides,
                                    const std::filesystem::path& dataDir);
  void apply(const nlohmann::json& doc, const std::filesystem::path& dataDir);
};

}  // namespace zv::games::shootyclocks
