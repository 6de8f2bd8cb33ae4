/*
 * Works out the authoring paths in three layers: built-in values, then the shipped resource, then
 * the file in the data folder. Each layer replaces only the keys it holds, so the order of the
 * calls decides which value wins.
 */
#include "games/shootyclocks/authoring_settings.h"

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::games::shootyclocks {
namespace {

void applyFile(AuthoringSettings& settings, const std::filesystem::path& file, const std::filesystem::path& dataDir) {
  // An empty path stands for a file that does not exist, and the settings stay as they are.
  if (file.empty()) return;
  // The data folder's file is anybody's text: a FIFO, a huge or deeply nested file is refused.
  std::string why;
  // A file that gives no document leaves the earlier layer in force, and a warning is logged only
  // when the reader supplies a reason.
  if (auto doc = sys::readSettingsFile(file, &why)) settings.apply(*doc, dataDir);
  else if (!why.empty()) log::warn("ShootyClocks authoring settings: " + file.string() + " is refused (" + why + ")");
}

}  // namespace

void AuthoringSettings::apply(const nlohmann::json& doc, const std::filesystem::path& dataDir) {
  // Pairs each JSON key with the member it fills, so a new path setting needs just one more row
  // here.
  const struct {
    const char* key;
    std::filesystem::path AuthoringSettings::*member;
  } fields[] = {{"editorLevelFile", &AuthoringSettings::editorLevelFile},
                {"snapshotDir", &AuthoringSettings::snapshotDir},
                {"playLevelFile", &AuthoringSettings::playLevelFile}};
  for (const auto& f : fields) {
    auto it = doc.find(f.key);
    // A missing key or a value that is not a string keeps what the earlier layer set.
    if (it == doc.end() || !it->is_string()) continue;
    const std::filesystem::path p = it->get<std::string>();
    // An empty path stays empty instead of becoming the data folder itself, which keeps "empty"
    // usable as a value for playLevelFile. "levels/a.txt" becomes dataDir/levels/a.txt, and an
    // absolute path is kept unchanged.
    this->*f.member = p.empty() || p.is_absolute() ? p : dataDir / p;
  }
}

AuthoringSettings AuthoringSettings::loadFrom(const std::filesystem::path& defaults,
                                              const std::filesystem::path& overrides,
                                              const std::filesystem::path& dataDir) {
  AuthoringSettings settings;
  // playLevelFile is left empty here on purpose of its meaning: without a file that names one, the
  // shipped levels are played.
  settings.editorLevelFile = dataDir / "LevelsData.txt";
  settings.snapshotDir = dataDir / "LevelSnapshots";
  applyFile(settings, defaults, dataDir);
  applyFile(settings, overrides, dataDir);
  return settings;
}

AuthoringSettings AuthoringSettings::load() {
  auto& services = sys::SystemServices::instance();
  const std::filesystem::path dataDir = services.data.location();
  return loadFrom(services.resources.fileOf(kAuthoringSettingsName).value_or(std::filesystem::path{}),
                  dataDir / (std::string(kAuthoringSettingsName) + ".json"), dataDir);
}

}  // namespace zv::games::shootyclocks
