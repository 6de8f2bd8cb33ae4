// The connection every backend table is written against: prepared statements with numbered
// parameters (?1, ?2...), transactions that roll back unless committed, savepoints inside them.
// Two engines sit behind it, SQLite (one data folder, the embedded default) and PostgreSQL
// (shared by several server instances); the SQL the tables use is the common part of both
// dialects (ON CONFLICT upserts, no engine-specific functions), so one module serves both.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv::backend::core {

// Every failure of the store. The engines' own errors derive from it.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
  // The engine's own code (SQLite's extended result code); 0 when none applies.
  int code() const { return code_; }

 private:
  int code_;
};

// The kind of a result column's value in the current row. The numbers are SQLite's, so code that
// compares against SQLITE_INTEGER keeps working.
enum ColumnType : int { kIntegerColumn = 1, kRealColumn = 2, kTextColumn = 3, kBlobColumn = 4, kNullColumn = 5 };

class Statement {
 public:
  virtual ~Statement() = default;

  // Parameters are numbered from 1, as in SQL.
  virtual Statement& bind(int index, std::int64_t value) = 0;
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  virtual Statement& bind(int index, double value) = 0;
  virtual Statement& bind(int index, std::string_view text) = 0;
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  virtual Statement& bindNull(int index) = 0;

  // Advances to the next row; false when the statement has finished.
  virtual bool step() = 0;
  // Runs a statement that returns no rows.
  void run() {
    while (step()) {
    }
    reset();
  }
  // Ready to run again, parameters cleared.
  virtual void reset() = 0;

  virtual int columnType(int column) const = 0;  // a ColumnType
  bool isNull(int column) const { return columnType(column) == kNullColumn; }
  virtual std::int64_t int64(int column) const = 0;
  virtual double real(int column) const = 0;
  std::string text(int column) const { return std::string(textView(column)); }
  virtual std::string_view textView(int column) const = 0;  // valid until the next step or reset
};

enum class Engine { Sqlite, Postgres };

class Database {
 public:
  virtual ~Database() = default;

  virtual Engine engine() const = 0;
  // Runs one or more statements without parameters.
  virtual void exec(std::string_view sql) = 0;
  // A statement prepared once for this connection, reset and cleared for reuse. The same text must
  // not be in use twice at once (no nested iteration over one statement).
  Statement& cached(std::string_view sql);
  virtual bool inTransaction() const = 0;
  // Changes when another connection (another process, another instance) has committed changes
  // since this connection last looked; everything read before may be stale then.
  virtual std::int64_t dataVersion() = 0;
  // The paths other connections changed, as noted with their commits (announce), since this
  // connection last asked; none when the engine cannot tell (SQLite), or may have missed some (a
  // reconnect), and everything must be taken as changed.
  virtual std::optional<std::vector<std::string>> takeChangedPaths() { return std::nullopt; }
  // Whether announce() passes anything on; when not, callers need not build the paths.
  virtual bool announcesChanges() const { return false; }
  // Notes a path the running transaction changed, for the other connections to hear of with its
  // commit.
  virtual void announce(std::string_view path) { (void)path; }
  // The engine's plan for a statement, one line per step, for proving that a query walks an
  // index.
  virtual std::string explain(std::string_view sql) = 0;

  // Used by Transaction and Savepoint. `forWrites` false: the caller means only to read, and an
  // engine may then let it run beside other writers (a write inside still takes the lock first).
  virtual void begin(bool forWrites) = 0;
  // A write transaction that changes only the given records (their paths, like "users/u1") and no
  // shared value: an engine may let it run beside other instances' writers of other records. By
  // default it locks as any writer does.
  virtual void beginRecordWrites(const std::vector<std::string>& records) {
    (void)records;
    begin(true);
  }
  virtual void commit() = 0;
  virtual void rollback() = 0;

 protected:
  virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
  // Statements must go before the connection they belong to closes.
  void dropStatements() { cache_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// A write transaction. On SQLite it takes the file's write lock at once (BEGIN IMMEDIATE), so two
// processes never deadlock upgrading a read; on PostgreSQL it takes the store's writer lock, so
// instances change the tree one at a time as processes on one SQLite file do. RecordWrites names
// the only records the transaction changes: instances on PostgreSQL then queue only for those.
class Transaction {
 public:
  enum Kind { Writes, ReadsOnly, RecordWrites };
  explicit Transaction(Database& db, Kind kind = Writes, const std::vector<std::string>& records = {});
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

// A nested, individually undoable unit inside a transaction.
class Savepoint {
 public:
  explicit Savepoint(Database& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void release();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace zv::backend::core
