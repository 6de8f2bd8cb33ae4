/*
 * Names the data folder's database file, renames a damaged database out of the way and runs the
 * full integrity check. The move first looks for live host locks, then settles on one free base
 * name, and only then renames, so a refusal leaves all files in place. The check hands back its
 * findings as text, SQLite's own errors included.
 */
#include "backend/store_damage.h"

#include <chrono>
#include <cstdio>

#include "backend/host_lock.h"
#include "backend/sqlite_db.h"

namespace zv::backend::core {

// The base class is built first, so the message reads both parameters before they are moved into
// the members.
DamagedStoreError::DamagedStoreError(std::filesystem::path file, std::string problem)
    : std::runtime_error("the backend database " + file.string() + " is damaged (" + problem + ")"),
      file_(std::move(file)),
      problem_(std::move(problem)) {}

std::filesystem::path storeFile(const std::filesystem::path& dataDir) { return dataDir / "backend.sqlite3"; }

namespace {
std::string compactUtc(std::int64_t ms) {
  using namespace std::chrono;
  const sys_seconds t{duration_cast<seconds>(milliseconds(ms))};
  // Rounding down, not toward zero, keeps the time of day non-negative for times before 1970. For
  // example 90061000 ms is 90061 s, one day and 3661 s, which prints as 19700102T010101Z.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{t - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return buf;
}

bool present(const std::filesystem::path& p) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link counts as present. A status
  // that cannot be read counts as absent.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}
}  // namespace

std::vector<std::filesystem::path> moveDamagedStoreAside(const std::filesystem::path& dataDir, std::int64_t nowMs) {
  // Renaming the files under a process that has them open would split one database in two.
  std::error_code ec;
  // With ec given, a missing hosts folder yields an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "hosts", ec))
    if (entry.path().extension() == ".lock" && HostLock::isAlive(dataDir, entry.path().stem().string()))
      throw std::runtime_error("the backend data folder " + dataDir.string() +
                               " is in use by another process; the damaged database stays where it is");
  const std::filesystem::path db = storeFile(dataDir);
  const std::string stamp = db.string() + ".damaged-" + compactUtc(nowMs);
  // Two moves within one second (a store damaged again at once) get distinct names.
  std::string base = stamp;
  // A base must be free for all three names, or a rename could replace an older "-wal" or mix two
  // sets. The second candidate ends in "-2", the next in "-3".
  for (int n = 2; present(base) || present(base + "-wal") || present(base + "-shm"); ++n)
    base = stamp + "-" + std::to_string(n);
  std::vector<std::filesystem::path> moved;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path from = db.string() + suffix;
    if (!present(from)) continue;
    const std::filesystem::path to = base + suffix;
    std::filesystem::rename(from, to);
    moved.push_back(to);
  }
  return moved;
}

std::vector<std::string> checkStoreIntegrity(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = storeFile(dataDir);
  if (!present(file)) return {"no backend database at " + file.string()};
  try {
    SqliteDb db(file, SqliteDb::Open::ReadOnly);
    std::vector<std::string> rows = db.checkRows("PRAGMA integrity_check");
    // An empty list could pass for "no problems found", so silence is reported as a problem.
    if (rows.empty()) rows.push_back("the check gave no result");
    return rows;
  } catch (const SqliteError& e) {
    return {e.what()};
  }
}

}  // namespace zv::backend::core
