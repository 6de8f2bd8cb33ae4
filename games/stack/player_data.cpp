/*
 * Holds one player record per process and moves it between memory and a JSON file. The first
 * Instance() call runs Create(), which takes a decoded file or falls back to defaults; SaveData()
 * writes whatever the record holds at that moment. Changing the record does not save it, so
 * callers follow a change with SaveData(). Create(), Clear() and forgetForRestart() replace or
 * drop the object, which ends references taken earlier.
 */
#include "games/stack/player_data.h"

#include <chrono>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/system/system.h"

namespace zv::games::stack {
namespace {

std::unique_ptr<PlayerData>& record() {
  static std::unique_ptr<PlayerData> r;
  return r;
}

// A free name beside the unreadable file, so no earlier kept copy is replaced.
std::filesystem::path asideName(const std::filesystem::path& file) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // The first name has no counter; if more files are put aside within the same second, they get
  // "-1", then "-2".
  for (int n = 0;; ++n) {
    std::filesystem::path candidate = file;
    candidate += ".unreadable-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

void keepAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = asideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) log::error("player data unreadable and could not be kept aside: " + ec.message());
  else log::warn("player data unreadable, kept as " + aside.filename().string() + "; starting from defaults");
}

}  // namespace

std::filesystem::path PlayerDataHandler::FilePath() {
  return sys::SystemServices::instance().data.path() / kPlayerDataFileName;
}

PlayerData& PlayerDataHandler::Instance() {
  if (!record()) Create();
  return *record();
}

void PlayerDataHandler::Create() {
  auto data = std::make_unique<PlayerData>();
  const std::filesystem::path file = FilePath();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const auto text = sys::readFile(file);
    PlayerData read;
    // Decoding goes to a separate object, and a failed read is treated like bad text; a missing
    // file skips this and leaves the defaults.
    if (text && decode(*text, read)) *data = read;
    else keepAside(file);
  }
  record() = std::move(data);
}

void PlayerDataHandler::SaveData() {
  std::string error;
  if (!sys::writeFileAtomic(FilePath(), encode(Instance()), 0644, &error))
    log::error("player data not saved: " + error);
}

void PlayerDataHandler::Clear() {
  std::error_code ec;
  std::filesystem::remove(FilePath(), ec);
  if (ec) log::error("player data file not deleted: " + ec.message());
  record() = std::make_unique<PlayerData>();
}

void PlayerDataHandler::forgetForRestart() { record().reset(); }

std::string PlayerDataHandler::encode(const PlayerData& d) {
  return nlohmann::json{{"cash", d.cash},
                        {"unlockedSkinItems", d.unlockedSkinItems},
                        {"selectedSkinID", d.selectedSkinID},
                        {"soundSetting", d.soundSetting}}
      .dump();
}

bool PlayerDataHandler::decode(const std::string& text, PlayerData& out) {
  // With exceptions off, malformed text gives a discarded value, which is_object() rejects.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  try {
    PlayerData d;
    // at() throws on a missing key and the catch turns that into false, so a new required field
    // would make older files unreadable.
    d.cash = j.at("cash").get<float>();
    d.unlockedSkinItems = j.at("unlockedSkinItems").get<std::vector<int>>();
    d.selectedSkinID = j.at("selectedSkinID").get<int>();
    d.soundSetting = j.at("soundSetting").get<bool>();
    out = d;
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace zv::games::stack
