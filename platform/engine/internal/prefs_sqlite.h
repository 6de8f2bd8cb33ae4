// The file behind the preferences store: one SQLite database, one row per key, written in WAL mode.
// WAL with synchronous=NORMAL makes each write one append to the journal without a disk sync: a
// killed process loses nothing (the kernel holds the pages), a power cut may lose the last writes
// but never tears a value. PrefsStore keeps the values in memory; this class only persists them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/internal/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zv::detail {

struct PrefRow {
  std::string space;
  std::string key;
  PrefValue value;
};

class PrefsFile {
 public:
  // Opens (or creates) the store in `file` and reads its rows. A file that is not a readable store
  // is logged and renamed aside, and an empty store takes its place; when no file can be opened at
  // all, the result lives in memory (persistent() is false). Never fails.
  static std::unique_ptr<PrefsFile> open(const std::filesystem::path& file, std::vector<PrefRow>& rows);
  static std::unique_ptr<PrefsFile> openInMemory();
  ~PrefsFile();

  bool put(std::string_view space, std::string_view key, const PrefValue& value);
  bool erase(std::string_view space, std::string_view key);
  bool eraseSpace(std::string_view space);
  bool eraseAll();
  void checkpoint();

  bool persistent() const { return persistent_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  PrefsFile() = default;
  // Returns an empty string on success, else why the file could not serve as a store.
  std::string attach(const std::filesystem::path& file, std::vector<PrefRow>& rows, bool* busy);
  void detach();
  bool run(sqlite3_stmt* statement, const char* what);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseSpace_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::filesystem::path file_;
  bool persistent_ = false;
  bool failing_ = false;  // the last write failed: log the next failure only after a success
};

// The name a bad store file is moved to: "<file>.corrupt-<UTC yyyymmdd-hhmmss>", with "-2", "-3",
// ... appended when that name is taken.
std::filesystem::path corruptFileName(const std::filesystem::path& file);

// Narrows a SQLite database and its -wal and -shm files to owner-only (0600), whatever the umask
// made them: the app's databases hold tokens, e-mail addresses and password hashes. A link is not
// followed. SQLite gives a WAL it creates later the mode of the database file, so narrowing after
// opening keeps them all owner-only.
void keepSqliteFilesOwnerOnly(const std::filesystem::path& database);

}  // namespace zv::detail
