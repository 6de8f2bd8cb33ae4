// The system services of one app run, composed from its options. The app builds one at start and
// installs it; components reach it through SystemServices::instance().
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/clock.h"
#include "platform/system/credential_store.h"
#include "platform/system/environment.h"
#include "platform/system/language.h"
#include "platform/system/paths.h"
#include "platform/system/quit_request.h"
#include "platform/system/reachability.h"
#include "platform/system/share_sheet.h"
#include "platform/system/text_resources.h"
#include "platform/system/url_opener.h"

namespace zv::sys {

struct SystemOptions {
  std::filesystem::path dataDir;       // --data-dir; empty: $XDG_DATA_HOME/zorvana
  std::string language;                // --lang; empty: from LC_ALL / LANG
  std::optional<UtcMillis> clockStart;  // --clock; empty: the real time at start
  bool headless = false;               // --headless: no window, nothing launched on the desktop
  bool virtualClock = false;           // --automation: the clock moves only with the frames
  std::filesystem::path configDir;     // empty: $XDG_CONFIG_HOME/zorvana (the credential key)
  std::filesystem::path assetsDir;     // empty: TextResources::findAssetsDir
};

struct SystemServices {
  explicit SystemServices(const SystemOptions& options, const Environment& env = Environment::process());

  DataFolder data;
  SystemLanguage language;
  DeviceClock clock;
  TextResources resources;
  UrlOpener urls;
  ShareSheet shareSheet;
  Reachability network;
  QuitRequest quit;
  std::unique_ptr<CredentialStore> credentials;

  // The installed services; without install(), a headless set with default folders.
  static SystemServices& instance();
  static SystemServices& install(std::unique_ptr<SystemServices> services);
  static void uninstall();
};

}  // namespace zv::sys
