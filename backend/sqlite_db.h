// A thin RAII layer over one SQLite connection: prepared statements kept per connection, and
// transactions that roll back unless committed. Every failure throws SqliteError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zv::backend::core {

class SqliteError : public std::runtime_error {
 public:
  explicit SqliteError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
  // SQLite's extended result code (SQLITE_CORRUPT, SQLITE_CANTOPEN...); 0 when none applies.
  int code() const { return code_; }

 private:
  int code_;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1, as in SQL.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bindNull(int index);

  // Advances to the next row; false when the statement has finished.
  bool step();
  // Runs a statement that returns no rows.
  void run();
  void reset();

  int columnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL...
  bool isNull(int column) const;
  std::int64_t int64(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::string_view textView(int column) const;  // valid until the next step or reset

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
 public:
  enum class Open {
    // Opens (creating if needed) the database in WAL mode.
    Plain,
    // As Plain, then SQLite's quick check. A file that cannot be opened, is not a database, has
    // an unopenable write-ahead log or fails the check throws DamagedStoreError instead of
    // SqliteError (a store that did not exist before cannot be damaged).
    CheckedStore,
    // An existing database, read-only: nothing is created or changed.
    ReadOnly,
  };
  // synchronous=NORMAL keeps every committed transaction across a crash of the process: the WAL
  // frames are written before COMMIT returns (only a power loss can take back the last
  // transactions). A busy timeout lets several processes share the file.
  explicit SqliteDb(const std::filesystem::path& file, Open mode = Open::Plain);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void exec(std::string_view sql);
  // A statement prepared once for this connection, reset and cleared for reuse. The same text must
  // not be in use twice at once (no nested iteration over one statement).
  Statement& cached(std::string_view sql);
  std::int64_t changes() const;
  bool inTransaction() const;
  // Changes when another connection (another process) has committed since the last call.
  std::int64_t dataVersion();

  // The rows of a check pragma ("PRAGMA quick_check", "PRAGMA integrity_check"); {"ok"} when it
  // finds nothing wrong.
  std::vector<std::string> checkRows(std::string_view pragma);

  sqlite3* raw() const { return db_; }

 private:
  void open(const std::filesystem::path& file, Open mode);

  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// BEGIN IMMEDIATE takes the write lock at once, so two processes never deadlock upgrading a read.
class Transaction {
 public:
  explicit Transaction(SqliteDb& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  SqliteDb& db_;
  bool done_ = false;
};

// A nested, individually undoable unit inside a transaction.
class Savepoint {
 public:
  explicit Savepoint(SqliteDb& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void release();

 private:
  SqliteDb& db_;
  bool done_ = false;
};

}  // namespace zv::backend::core
