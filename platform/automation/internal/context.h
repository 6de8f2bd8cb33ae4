// What the automation driver drives: the running world and the services around it. The host
// fills this in; a capability that is not there yet (adverts before their service exists) is left
// empty and its commands answer "not available".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zv {
class World;
class PrefsStore;
namespace sys {
class DeviceClock;
class UrlOpener;
class ShareSheet;
class Reachability;
}  // namespace sys
}  // namespace zv

namespace zv::automation {

using Json = nlohmann::json;

struct Screenshot {
  int width = 0, height = 0;
};

struct Context {
  World* world = nullptr;
  PrefsStore* prefs = nullptr;
  sys::DeviceClock* clock = nullptr;
  sys::UrlOpener* urls = nullptr;
  sys::ShareSheet* shares = nullptr;
  sys::Reachability* reachability = nullptr;

  // Runs one frame at the simulated frame rate (the virtual clock moves with it).
  std::function<void()> runFrame;
  double frameSeconds = 1.0 / 60.0;

  // Renders the current frame with the software renderer into a PNG file.
  std::function<std::optional<Screenshot>(const std::filesystem::path& file, std::string& error)> screenshot;
  // The embedded backend's tree, as an operator sees it (past the access rules).
  std::function<std::optional<Json>(const std::string& path, std::string& error)> readDb;
  std::function<bool(const std::string& path, const Json& value, std::string& error)> writeDb;
  // Advert control: fill (whether requests load) and finish ("reward" | "close").
  std::function<bool(std::optional<bool> fill, std::optional<std::string> finish, std::string& error)> ads;
};

}  // namespace zv::automation
