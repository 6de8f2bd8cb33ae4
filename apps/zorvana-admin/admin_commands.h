// The operator's commands, each working on an open backend and writing its report to `out`.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "backend/service.h"

namespace zv::admin {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// args[0] is the command name. Throws CommandError on wrong usage, RequestError when the
// backend refuses.
void runCommand(backend::core::Service& service, const std::vector<std::string>& args, std::ostream& out);

// Whether the command needs the backend at all (help does not).
bool isKnownCommand(const std::string& name);

// "check" works on the database file alone, without opening the backend: a damaged store, which
// the backend refuses to open, is exactly what it is for.
inline constexpr const char* kCheckCommand = "check";
// SQLite's integrity check of dataDir's database, read-only; prints "ok" or the problems. Returns
// the exit status: 0 when sound, 1 otherwise.
int checkStore(const std::filesystem::path& dataDir, std::ostream& out);

extern const char* const kUsage;

}  // namespace zv::admin
