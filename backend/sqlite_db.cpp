/*
 * Wraps one SQLite connection and its statements, turning failed calls into SqliteError with the
 * extended result code. Opening a CheckedStore also runs a quick check, and the code of a failure
 * there decides whether the constructor reports DamagedStoreError instead. SQLite's own locking is
 * switched off for the connection, so two threads must never use it or its statements at once.
 */
#include "backend/sqlite_db.h"

#include <sqlite3.h>

#include "backend/store_damage.h"

namespace zv::backend::core {

namespace {
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw SqliteError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"),
                    db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

// Failures that mean the files themselves are unusable, not that the moment was bad (busy,
// full disk, no memory).
bool meansDamage(int code) {
  // The low byte is the primary code: SQLITE_CORRUPT_VTAB, 267, gives 11, SQLITE_CORRUPT. The two
  // I/O errors are compared in full, because other I/O errors may pass.
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN: return true;
    default: return code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE;
  }
}

// Inside a catch block: turns the SqliteError being handled into DamagedStoreError when its code
// means damage; otherwise returns and the caller rethrows it unchanged.
void throwIfDamage(const std::filesystem::path& file) {
  try {
    throw;
  } catch (const SqliteError& e) {
    // Thrown inside a handler, this is not caught by the catch (...) below, which leaves other
    // exception types to the caller's rethrow.
    if (meansDamage(e.code())) throw DamagedStoreError(file, e.what());
  } catch (...) {
  }
}

bool anyStoreFileExists(const std::filesystem::path& file) {
  std::error_code ec;
  // A leftover log counts without its main file, and so does a dangling link, as symlink_status
  // does not follow links.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::filesystem::exists(std::filesystem::symlink_status(file.string() + suffix, ec))) return true;
  return false;
}

// The first few problems are enough to say what is wrong; a badly damaged file can list thousands.
std::string summary(const std::vector<std::string>& rows) {
  std::string out = "quick check: ";
  for (std::size_t i = 0; i < rows.size() && i < 3; ++i) out += (i ? "; " : "") + rows[i];
  if (rows.size() > 3) out += "; and " + std::to_string(rows.size() - 3) + " more";
  return out;
}
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    fail(db, "prepare \"" + std::string(sql) + "\"");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

Statement& SqliteStatement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& SqliteStatement::bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT has SQLite copy the text, so the view may die before step. A view with a null
  // data pointer binds NULL, not empty text.
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(db_, "bind");
  return *this;
}

Statement& SqliteStatement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

bool SqliteStatement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string sql = sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "";
  // Ends the failed run so the statement can be used again. It reports the step's error once more,
  // so fail still reads the right one.
  sqlite3_reset(stmt_);
  fail(db_, "step \"" + sql + "\"");
}

// Bindings outlive sqlite3_reset; clearing them makes a parameter left unbound next time NULL
// instead of the previous run's value.
void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t SqliteStatement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::textView(int column) const {
  // The text call comes first because it may convert the value, and the byte count must be that of
  // the converted text. The view dies at the next step or reset.
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string_view();
}


SqliteDb::SqliteDb(const std::filesystem::path& file, Open mode) {
  // Looked up before open, which may create the file: a failure on a path that held nothing is no
  // damage.
  const bool existed = mode == Open::CheckedStore && anyStoreFileExists(file);
  try {
    open(file, mode);
    if (mode == Open::CheckedStore) {
      std::vector<std::string> rows = checkRows("PRAGMA quick_check");
      if (rows != std::vector<std::string>{"ok"}) throw DamagedStoreError(file, summary(rows));
    }
  } catch (...) {
    // A constructor that throws gets no destructor call.
    dropStatements();
    sqlite3_close(db_);
    db_ = nullptr;
    if (existed) throwIfDamage(file);
    throw;
  }
}

void SqliteDb::open(const std::filesystem::path& file, Open mode) {
  const int flags = (mode == Open::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    throw SqliteError("open " + file.string() + ": " + message, db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM);
  }
  sqlite3_busy_timeout(db_, 5000);
  // A read-only connection takes the journal mode as it finds it, since switching it would need a
  // write.
  if (mode == Open::ReadOnly) return;
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  exec("PRAGMA foreign_keys=OFF");
  // Leaderboards walk one index and read whole records: a larger page cache than the 2 MiB
  // default keeps the hot parts of both in memory.
  exec("PRAGMA cache_size=-32768");
  exec("PRAGMA temp_store=MEMORY");
}

std::vector<std::string> SqliteDb::checkRows(std::string_view pragma) {
  SqliteStatement check(db_, pragma);
  std::vector<std::string> rows;
  while (check.step()) rows.push_back(check.text(0));
  return rows;
}

SqliteDb::~SqliteDb() {
  dropStatements();  // statements must be finalised before the connection closes
  sqlite3_close(db_);
}

void SqliteDb::exec(std::string_view sql) {
  char* message = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string m = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw SqliteError("exec \"" + text + "\": " + m, sqlite3_extended_errcode(db_));
  }
}

// The caller owns the statement and must destroy it before this connection, or sqlite3_close
// refuses to close.
std::unique_ptr<Statement> SqliteDb::prepare(std::string_view sql) {
  return std::make_unique<SqliteStatement>(db_, sql);
}

std::int64_t SqliteDb::changes() const { return sqlite3_changes(db_); }
bool SqliteDb::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// The value moves when another connection commits, not on this one's own writes, so compare it
// with an earlier value read here.
std::int64_t SqliteDb::dataVersion() {
  Statement& s = cached("PRAGMA data_version");
  std::int64_t v = s.step() ? s.int64(0) : 0;
  s.reset();
  return v;
}

std::string SqliteDb::explain(std::string_view sql) {
  SqliteStatement plan(db_, "EXPLAIN QUERY PLAN " + std::string(sql));
  std::string detail;
  while (plan.step()) detail += plan.text(3) + "\n";
  return detail;
}

// Takes the write lock up front, so the wait for another writer, up to 5 seconds, comes here and
// not at a later write inside the transaction.
void SqliteDb::begin(bool) { cached("BEGIN IMMEDIATE").run(); }
void SqliteDb::commit() { cached("COMMIT").run(); }
void SqliteDb::rollback() { exec("ROLLBACK"); }

}  // namespace zv::backend::core
