#include "platform/backend/backend_reset.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zv::backend {

namespace fs = std::filesystem;

namespace {

// The WAL goes first: a WAL left beside a fresh database would be replayed into it.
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

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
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

std::optional<std::vector<fs::path>> moveDamagedFilesAside(const fs::path& dataDir) {
  // One stamp for the set, so the files kept aside together are recognisably one database; a
  // second reset within the same second gets a counter.
  std::string tag = ".damaged-" + utcStamp();
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(databaseFile(dataDir, "").string() + tag, ec)); ++n)
    tag = ".damaged-" + utcStamp() + "-" + std::to_string(n);
  std::vector<fs::path> kept;
  for (const char* suffix : kCompanions) {
    const fs::path file = databaseFile(dataDir, suffix);
    if (!fs::exists(fs::symlink_status(file, ec))) continue;
    const fs::path aside = file.string() + tag;
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    kept.push_back(aside);
  }
  return kept;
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
