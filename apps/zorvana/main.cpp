// The zorvana executable: parses the options, registers every scene and starts the hub "menu".
#include <iostream>

#include "placeholder_menu.h"
#include "platform/engine/world.h"
#include "platform/host/app_host.h"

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
  host.world().registerScene("menu", zv::app::buildPlaceholderMenu);
  return host.run("menu");
}
