#include "platform/backend/internal/backend_reset.h"

#include <sys/stat.h>

namespace zv::backend {

namespace fs = std::filesystem;

namespace {

// The database and the two files SQLite keeps beside it.
constexpr const char* kCompanions[] = {"-wal", "-shm", ""};

fs::path databaseFile(const fs::path& dataDir, const char* suffix) {
  return dataDir / (std::string(kBackendDatabaseFile) + suffix);
}

// Something other than a regular file where SQLite expects one (a folder, a FIFO, a device). A
// link is someone's deliberate choice of where the database lives, not damage.
bool somethingElseInThePlaceOf(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
}

std::optional<BackendReset>& current() {
  static std::optional<BackendReset> reset;
  return reset;
}

bool& noticeClaimed() {
  static bool claimed = false;
  return claimed;
}

}  // namespace

bool looksDamaged(const fs::path& dataDir, std::string_view error) {
  // A folder or a FIFO where a file belongs fails in several ways ("unable to open", "disk I/O
  // error"); the same errors with plain files (a missing permission, a failing disk) are no
  // damage of the database and are left alone.
  for (const char* suffix : kCompanions)
    if (somethingElseInThePlaceOf(databaseFile(dataDir, suffix))) return true;
  // SQLITE_NOTADB and SQLITE_CORRUPT, as the core reports them today.
  return error.find("file is not a database") != std::string_view::npos ||
         error.find("database disk image is malformed") != std::string_view::npos;
}

bool backendWasReset() { return current().has_value(); }

std::string backendResetNotice() {
  const auto& reset = current();
  if (!reset) return {};
  std::string kept;
  for (const auto& file : reset->keptAside) kept += (kept.empty() ? "" : ", ") + file.string();
  return "The backend's database was damaged (" + reset->reason + "); a fresh backend was started" +
         (kept.empty() ? std::string(".") : "; the damaged files are kept as " + kept + ".");
}

const std::optional<BackendReset>& backendReset() { return current(); }

bool claimBackendResetNotice() {
  if (!current() || noticeClaimed()) return false;
  noticeClaimed() = true;
  return true;
}

void noteBackendReset(std::optional<BackendReset> reset) {
  current() = std::move(reset);
  noticeClaimed() = false;
}

}  // namespace zv::backend
