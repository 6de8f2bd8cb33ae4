// When the embedded backend's database cannot be opened because its files are damaged (cut
// short, overwritten, a folder where its WAL belongs), the app does not stop for good: the damaged
// files are kept aside under a new name, a fresh backend starts in their place, and the hub is
// told so it can say what happened. Busy or forbidden files are not damage and are left alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::backend {

inline constexpr const char* kBackendDatabaseFile = "backend.sqlite3";

struct BackendReset {
  std::string reason;                            // what opening the database said
  std::vector<std::filesystem::path> keptAside;  // where the damaged files are now
};

// Whether `error`, thrown while opening the database in `dataDir`, says its files are damaged
// (not a database, malformed, or something other than a file, such as a folder or a FIFO, in
// the place of one of them).
bool looksDamaged(const std::filesystem::path& dataDir, std::string_view error);

// What the hub reads at start-up: set by the host when the backend of this run was started afresh.
bool backendWasReset();
// One English sentence for the log and diagnostics (the reason and where the old files are);
// empty when nothing was reset. The hub shows its own bilingual message.
std::string backendResetNotice();
const std::optional<BackendReset>& backendReset();
// True once per run, the first time it is asked after a reset: the hub scene is built again on
// every return from a game, and the message is for the first one only.
bool claimBackendResetNotice();
void noteBackendReset(std::optional<BackendReset> reset);

}  // namespace zv::backend
