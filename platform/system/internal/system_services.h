// The system services of one app run, composed from its options. The app builds one at start and
// installs it; components reach it through SystemServices::instance().
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/internal/clock.h"
#include "platform/system/internal/credential_store.h"
#include "platform/system/internal/environment.h"
#include "platform/system/internal/language.h"
#include "platform/system/internal/paths.h"
#include "platform/system/internal/quit_request.h"
#include "platform/system/internal/reachability.h"
#include "platform/system/internal/share_sheet.h"
#include "platform/system/internal/text_resources.h"
#include "platform/system/internal/url_opener.h"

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
