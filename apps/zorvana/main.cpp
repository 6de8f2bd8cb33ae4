// The zorvana executable: parses the options, registers every scene and starts the hub "menu".
#include <iostream>

#include "games/registry.h"
#include "platform/engine/engine.h"
#include "platform/host/host.h"

#ifdef ZV_APP_AVAILABLE
#include "app/scene/hub_scenes.h"
#else
#include "placeholder_menu.h"
#endif

int main(int argc, char** argv) {
  auto options = zv::host::parseOptions(argc, argv);
  if (options.help) {
    std::cout << zv::host::optionsHelp();
    return 0;
  }
  if (!options.errors.empty()) {
    for (auto& e : options.errors) std::cerr << "zorvana: " << e << '\n';
    std::cerr << "Try 'zorvana --help'.\n";
    return 2;
  }
  zv::host::AppHost host(options);
  zv::games::registerAllGameScenes(host.world());
#ifdef ZV_APP_AVAILABLE
  // The hub registers "menu" and a "coming soon" scene for every game not built yet.
  zv::app::registerHubScenes(host.world());
#else
  host.world().registerScene("menu", zv::app::buildPlaceholderMenu);
#endif
  return host.run("menu");
}
