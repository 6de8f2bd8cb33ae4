// The direction of includes between the top folders of the source tree, checked by reading the
// `#include "..."` lines of every .h and .cpp. Layers point down only:
//
//   apps/, examples/          executables: may include anything below them
//   server/                   backend/, catalog/, common/ (the network host of the backend core)
//   games/                    platform/, games/, catalog/, common/ (never app/ or backend/)
//   app/                      platform/, catalog/, common/ (the backend only through platform/backend)
//   platform/                 backend/ (the client link), catalog/, common/ (never app/ or games/)
//   backend/                  catalog/, common/ only
//   common/                   catalog/ only
//   catalog/                  nothing of the project
//
// Inside app/ the hub's parts stack the same way: app/settings <- app/shell <- app/contest,
// app/rewards, app/ads (side by side, none including another) <- app/scene, which composes them;
// and the hub, the games and the examples use a platform module through its public headers, never
// a path under `platform/<module>/internal/`. Nothing below the executables includes apps/ or examples/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::architecture {

// The top folders whose sources are read.
inline constexpr std::string_view kScannedFolders[] = {"catalog", "common", "backend", "server", "platform",
                                                       "app",     "games",  "apps",    "examples"};

struct IncludeViolation {
  std::string file;    // relative to the source root, '/' separated
  int line = 0;        // 1-based
  std::string target;  // the included path, relative to the source root
  std::string rule;    // which direction it breaks
};

// Why an include from `fromFile` of `target` points the wrong way (both relative to the source
// root), or nothing when it is allowed. Paths outside the project (system headers) are allowed.
std::optional<std::string> brokenIncludeRule(std::string_view fromFile, std::string_view target);

// Every include in the scanned folders under `root` that points the wrong way, in file order.
// A quoted include is taken relative to its own folder when that file exists there, as the
// compiler does, and relative to the source root otherwise.
std::vector<IncludeViolation> findIncludeViolations(const std::filesystem::path& root);

// One "file:line: includes "target": rule" line per violation.
std::string describe(const std::vector<IncludeViolation>& violations);

}  // namespace zv::architecture
