/*
 * Composes the services from the options and keeps one set for the process in a function-local
 * static. install() fills that slot, uninstall() empties it, and instance() fills an empty one
 * with a headless set.
 */
#include "platform/system/internal/system_services.h"

namespace zv::sys {

namespace {

DeviceClock makeClock(const SystemOptions& options) {
  if (options.virtualClock) return DeviceClock::virtualAt(options.clockStart.value_or(DeviceClock::real().nowMillis()));
  DeviceClock clock = DeviceClock::real();
  if (options.clockStart) clock.set(*options.clockStart);
  return clock;
}

std::unique_ptr<SystemServices>& installed() {
  static std::unique_ptr<SystemServices> services;
  return services;
}

}  // namespace

// `data` is declared before shareSheet and credentials, and members initialise in declaration
// order, so data.location() is ready when they ask for it.
SystemServices::SystemServices(const SystemOptions& options, const Environment& env)
    : data(DataFolder::resolve(options.dataDir, env)),
      language(detectLanguage(options.language, env)),
      clock(makeClock(options)),
      resources(options.assetsDir.empty() ? TextResources::findAssetsDir(env) : options.assetsDir),
      urls(UrlOpener::forDesktop(options.headless, env)),
      shareSheet(data.location()),
      credentials(makeCredentialStore(
          CredentialOptions{.dataDir = data.location(), .configDir = options.configDir, .headless = options.headless},
          env)) {}

SystemServices& SystemServices::instance() {
  auto& services = installed();
  // An empty slot after uninstall() also leads here, to a new set.
  if (!services) services = std::make_unique<SystemServices>(SystemOptions{.headless = true});
  return *services;
}

SystemServices& SystemServices::install(std::unique_ptr<SystemServices> services) {
  // Destroys the previous set, so references to it end here; `services` must not be null, since
  // the result is dereferenced.
  installed() = std::move(services);
  return *installed();
}

void SystemServices::uninstall() { installed().reset(); }

}  // namespace zv::sys
