/*
 * Persists preference rows in one SQLite table and returns them all when the file is opened.
 * PrefsFile::open calls attach, which opens, checks and reads the database and prepares the write
 * statements; if that fails for a reason other than a lock, the file is renamed aside and attach
 * runs once more. The last resort is an object without a database, whose writes do nothing and
 * report success. The put and erase calls bind a prepared statement and leave the stepping,
 * resetting and error logging to run.
 */
#include "platform/engine/internal/prefs_sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/engine/internal/log.h"

namespace zv::detail {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, which decodeRow checks. The primary key is what lets INSERT OR REPLACE overwrite an
// existing entry.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " space TEXT NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value,"
    " PRIMARY KEY(space, key)) WITHOUT ROWID";

bool isBusy(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
  // & 0xff is 5, SQLITE_BUSY.
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a null byte, and SQLITE_TRANSIENT
  // makes SQLite copy the text, so the view may die after the call.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Reads one row back into a value; false for a row this build cannot understand.
bool decodeRow(sqlite3_stmt* s, PrefValue& out) {
  // Columns 2 and 3 are type and value in the SELECT that attach runs; the two must change
  // together.
  const int type = sqlite3_column_int(s, 2);
  const int storage = sqlite3_column_type(s, 3);
  switch (type) {
    case static_cast<int>(PrefType::Int): {
      if (storage != SQLITE_INTEGER) return false;
      sqlite3_int64 v = sqlite3_column_int64(s, 3);
      // SQLite integers have 64 bits. A stored 3000000000 is above 2147483647, so the row is
      // rejected instead of being cut to another number.
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
      out = static_cast<std::int32_t>(v);
      return true;
    }
    case static_cast<int>(PrefType::Float):
      // SQLite stores NaN as NULL.
      if (storage == SQLITE_NULL) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      out = static_cast<float>(sqlite3_column_double(s, 3));
      return true;
    case static_cast<int>(PrefType::String): {
      if (storage != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
      // The byte count, not a terminator, sets the length, so text with embedded null bytes comes
      // back whole.
      out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
      return true;
    }
    default:
      return false;
  }
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

}  // namespace

fs::path corruptFileName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  fs::path candidate = base;
  std::error_code ec;
  // The stamp only resolves seconds, so two bad files in one second need the counter.
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

void keepSqliteFilesOwnerOnly(const fs::path& database) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path file = withSuffix(database, suffix);
    struct stat st {};
    // A side file that does not exist makes lstat fail and is skipped.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600) ::chmod(file.c_str(), 0600);
  }
}

// Opens no SQLite database at all: db_ stays null, and the write methods test for that. The
// constructor is private, hence new instead of make_unique.
std::unique_ptr<PrefsFile> PrefsFile::openInMemory() { return std::unique_ptr<PrefsFile>(new PrefsFile()); }

std::unique_ptr<PrefsFile> PrefsFile::open(const fs::path& file, std::vector<PrefRow>& rows) {
  std::unique_ptr<PrefsFile> f(new PrefsFile());
  std::error_code ec;
  // The data folder is made by the host (owner-only); this only covers a store opened on its own.
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
  }

  // Set only through attach's failure helper. A quick_check verdict other than "ok" leaves it
  // false and so counts as damage.
  bool busy = false;
  std::string why = f->attach(file, rows, &busy);
  if (why.empty()) return f;
  // The connection must be closed before its file is renamed, and attach may have added rows
  // before it failed, so both are reset before another try.
  f->detach();
  rows.clear();

  // Another process holding the lock is no sign of damage: leave its file alone.
  if (!busy) {
    fs::path aside = corruptFileName(file);
    // If the database could not even be created, there is nothing to rename; this fails and
    // control falls through to the in-memory store.
    fs::rename(file, aside, ec);
    if (!ec) {
      std::error_code ignored;
      // The -wal file can hold committed rows not yet in the main file, so it moves along under
      // the matching name. The -shm file is only an index that SQLite rebuilds, so it is removed.
      if (fs::exists(withSuffix(file, "-wal"), ignored)) fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ignored);
      fs::remove(withSuffix(file, "-shm"), ignored);
      log::error("prefs: " + file.string() + " is unreadable (" + why + "); starting with an empty store, the old file is kept as " +
                 aside.string());
      why = f->attach(file, rows, &busy);
      if (why.empty()) return f;
      f->detach();
      rows.clear();
    } else {
      why += "; it could not be moved aside: " + ec.message();
    }
  }
  log::error("prefs: cannot open " + file.string() + " (" + why + "); preferences are kept in memory only this session");
  return openInMemory();
}

// A failure can leave the connection open and some statements prepared; the caller must call
// detach before trying again. Rows are appended to the caller's vector.
std::string PrefsFile::attach(const fs::path& file, std::vector<PrefRow>& rows, bool* busy) {
  file_ = file;
  // Reads the error from the connection, so it has to run before another SQLite call on db_
  // replaces that error. A null db_ means SQLite could not allocate the connection.
  auto failure = [&](const char* step) {
    int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    *busy = isBusy(code);
    return std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
  };

  // NOMUTEX leaves the connection without a lock of its own, so two threads must not use it at
  // once.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    return failure("open");
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 200 ms for another connection's lock before giving up with a busy error.
  sqlite3_busy_timeout(db_, 200);
  // SQLite may fall back to read-only access when the file is write-protected and still report
  // success, so this is asked separately.
  if (sqlite3_db_readonly(db_, "main") == 1) return "open: the file is read-only";

  // The first statement reads the header: a file that is not a database fails here.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) return failure("journal");
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return failure("synchronous");
  keepSqliteFilesOwnerOnly(file);

  {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return failure("check");
    int rc = sqlite3_step(check);
    std::string verdict;
    // quick_check gives a single row "ok" for a sound database and otherwise rows describing
    // problems; the first one is enough for the message. It is copied because finalize frees the
    // column text.
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      verdict = text ? text : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failure("check");
    if (verdict != "ok") return "check: " + verdict;
  }

  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return failure("schema");

  {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT space, key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK)
      return failure("read");
    int rc;
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      PrefRow row;
      const auto* space = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      row.space.assign(space ? space : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
      row.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
      // A row that cannot be decoded is counted and left in the file, so one bad entry does not
      // cost the others.
      if (decodeRow(all, row.value))
        rows.push_back(std::move(row));
      else
        ++skipped;
    }
    sqlite3_finalize(all);
    // The loop also ends on an error, so anything but SQLITE_DONE means the rows are incomplete.
    if (rc != SQLITE_DONE) return failure("read");
    if (skipped)
      log::warn("prefs: " + std::to_string(skipped) + " unreadable entries in " + file.string() + " were ignored");
  }

  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&put_, "INSERT OR REPLACE INTO prefs(space, key, type, value) VALUES(?1, ?2, ?3, ?4)"},
      {&erase_, "DELETE FROM prefs WHERE space = ?1 AND key = ?2"},
      {&eraseSpace_, "DELETE FROM prefs WHERE space = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  // If one prepare fails, those before it stay in their slots for detach to finalize. The
  // persistent flag tells SQLite that the statements will be kept and reused.
  for (auto& s : statements)
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK)
      return failure("prepare");
  persistent_ = true;
  return {};
}

// Works after a partial attach and when called twice, because finalizing a null statement does
// nothing. Statements go first: sqlite3_close_v2 would keep the connection alive while any
// remained.
void PrefsFile::detach() {
  for (sqlite3_stmt** s : {&put_, &erase_, &eraseSpace_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  persistent_ = false;
}

PrefsFile::~PrefsFile() { detach(); }

bool PrefsFile::run(sqlite3_stmt* statement, const char* what) {
  int rc = sqlite3_step(statement);
  // The reset ends the statement's hold on the database and readies it for the next call; clearing
  // the bindings drops the copied texts.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    failing_ = false;
    return true;
  }
  // A full disk would fail every write of every frame: say it once until writes work again.
  if (!failing_)
    log::error(std::string("prefs: ") + what + " failed in " + file_.string() + ": " + sqlite3_errmsg(db_) +
               "; the value is kept in memory only");
  failing_ = true;
  return false;
}

bool PrefsFile::put(std::string_view space, std::string_view key, const PrefValue& value) {
  if (!db_) return true;
  bindText(put_, 1, space);
  bindText(put_, 2, key);
  // The variant index is the stored type, for example 2 for a string. Reordering PrefType or
  // PrefValue would make existing files read wrongly.
  sqlite3_bind_int(put_, 3, static_cast<int>(value.index()));
  if (const auto* i = std::get_if<std::int32_t>(&value))
    sqlite3_bind_int(put_, 4, *i);
  else if (const auto* f = std::get_if<float>(&value))
    sqlite3_bind_double(put_, 4, static_cast<double>(*f));
  else
    bindText(put_, 4, std::get<std::string>(value));
  return run(put_, "write");
}

bool PrefsFile::erase(std::string_view space, std::string_view key) {
  if (!db_) return true;
  bindText(erase_, 1, space);
  bindText(erase_, 2, key);
  return run(erase_, "delete");
}

bool PrefsFile::eraseSpace(std::string_view space) {
  if (!db_) return true;
  bindText(eraseSpace_, 1, space);
  return run(eraseSpace_, "delete");
}

bool PrefsFile::eraseAll() {
  if (!db_) return true;
  return run(eraseAll_, "delete");
}

void PrefsFile::checkpoint() {
  if (!db_) return;
  // TRUNCATE copies the whole journal into the main file, syncs it and cuts the -wal file to zero
  // length. On failure the writes remain in the journal, so a warning is enough.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    log::warn(std::string("prefs: flush of ") + file_.string() + " failed: " + sqlite3_errmsg(db_));
}

}  // namespace zv::detail
