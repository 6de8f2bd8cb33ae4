// A backend database that cannot be used as it stands: the file cannot be opened, is not a
// database, its write-ahead log cannot be opened (a folder in its place), or SQLite's quick check
// finds damaged pages. Opening the store reports this as DamagedStoreError, apart from every other
// failure, so that each host decides what to do: the app's embedded backend moves the damaged
// files aside and starts with a fresh store; zorvana-admin and a server refuse to run and leave
// the files for the operator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv::backend::core {

class DamagedStoreError : public std::runtime_error {
 public:
  DamagedStoreError(std::filesystem::path file, std::string problem);
  const std::filesystem::path& file() const { return file_; }
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path file_;
  std::string problem_;
};

// The database file of a data folder; its write-ahead log and shared-memory index sit beside it
// with "-wal" and "-shm" appended.
std::filesystem::path storeFile(const std::filesystem::path& dataDir);

// Renames the database of dataDir and its "-wal" and "-shm" files (those that exist) to
// backend.sqlite3.damaged-<UTC time> (e.g. backend.sqlite3.damaged-20261224T203608Z, with
// "-wal" and "-shm" after it, so SQLite still opens the moved set as one database). Returns the
// new names. For a host that holds no connection to the store: throws std::runtime_error, moving
// nothing, while another live process (an app, zorvana-admin) has the folder open, and
// std::filesystem::filesystem_error when a rename fails.
std::vector<std::filesystem::path> moveDamagedStoreAside(const std::filesystem::path& dataDir, std::int64_t nowMs);

// SQLite's full integrity check of dataDir's database, opened read-only (nothing is created or
// changed): {"ok"} when sound, otherwise the problems it reports, one per line. An unopenable
// or missing database is a problem too.
std::vector<std::string> checkStoreIntegrity(const std::filesystem::path& dataDir);

}  // namespace zv::backend::core
