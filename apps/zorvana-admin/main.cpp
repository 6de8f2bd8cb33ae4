// zorvana-admin: the operator's tool for a backend data folder (the app's embedded backend or a
// server's). It opens the folder directly, beside any app that may be running on it.
#include <iostream>
#include <string>
#include <vector>

#include "apps/zorvana-admin/admin_commands.h"
#include "backend/default_paths.h"
#include "backend/error_texts.h"
#include "backend/store_damage.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path dir = zv::backend::core::defaultBackendDir();
  std::string store;  // empty: the folder's SQLite file
  // The options come before the command, in either order.
  for (bool more = true; more && !args.empty();) {
    more = false;
    for (auto [name, target] : {std::pair<std::string, std::string*>{"--store", &store}}) {
      if (args.size() >= 2 && args[0] == name) {
        *target = args[1];
        args.erase(args.begin(), args.begin() + 2);
        more = true;
      } else if (args[0].rfind(name + "=", 0) == 0) {
        *target = args[0].substr(name.size() + 1);
        args.erase(args.begin());
        more = true;
      }
    }
    if (args.size() >= 2 && args[0] == "--backend-dir") {
      dir = args[1];
      args.erase(args.begin(), args.begin() + 2);
      more = true;
    } else if (!args.empty() && args[0].rfind("--backend-dir=", 0) == 0) {
      dir = args[0].substr(14);
      args.erase(args.begin());
      more = true;
    }
  }
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    std::cout << zv::admin::kUsage;
    return args.empty() ? 2 : 0;
  }
  if (!zv::admin::isKnownCommand(args[0])) {
    std::cerr << "zorvana-admin: unknown command: " << args[0] << "\n\n" << zv::admin::kUsage;
    return 2;
  }
  if (args[0] == zv::admin::kCheckCommand && !store.empty()) {
    std::cerr << "zorvana-admin: check runs SQLite's integrity check on a data folder; check a PostgreSQL store with "
                 "PostgreSQL's own tools (pg_amcheck)\n";
    return 2;
  }
  if (args[0] == zv::admin::kCheckCommand) {
    if (args.size() != 1) {
      std::cerr << "zorvana-admin: usage: zorvana-admin check\n";
      return 2;
    }
    return zv::admin::checkStore(dir, std::cout);
  }
  try {
    zv::backend::core::ServiceOptions options;
    options.dataDir = dir;
    options.store = store;
    options.log = [](std::string_view line) { std::cerr << line << "\n"; };
    zv::backend::core::Service service(options);
    zv::admin::runCommand(service, args, std::cout);
    return 0;
  } catch (const zv::backend::core::DamagedStoreError& e) {
    // The operator's tool never moves or repairs anything: the files stay for a look or a restore.
    std::cerr << "zorvana-admin: " << e.what()
              << "\nNothing was changed. \"zorvana-admin check\" lists the problems; restore the database from a "
                 "backup or move it aside to start afresh.\n";
    return 1;
  } catch (const zv::admin::CommandError& e) {
    std::cerr << "zorvana-admin: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zorvana-admin: " << e.what() << "\n";
    return 1;
  }
}
