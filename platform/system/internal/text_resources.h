// Text resources by name ("LevelsData" → assets/LevelsData.txt): levels, value tables, skin lists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/internal/environment.h"

namespace zv::sys {

class TextResources {
 public:
  // Extensions tried in order for a name.
  static constexpr const char* kExtensions[] = {".txt", ".json", ""};

  explicit TextResources(std::filesystem::path assetsDir) : dir_(std::move(assetsDir)) {}

  // The assets folder: $ZV_ASSETS_DIR, else ../share/zorvana/assets beside the executable (an
  // installed app), else the source tree's assets folder (a run from the build tree).
  static std::filesystem::path findAssetsDir(const Environment& env);

  // The resource's text, or nothing when no file of that name exists (or the name tries to leave
  // the assets folder).
  std::optional<std::string> load(std::string_view name) const;
  // The file that serves the name, if any.
  std::optional<std::filesystem::path> fileOf(std::string_view name) const;
  // Replaces the resource (the level editor saves levels this way): the file that serves the name,
  // or <name>.txt when none does yet. Atomic: a crash leaves the old text or the new one.
  bool save(std::string_view name, std::string_view text) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace zv::sys
