// The SQLite engine of the store: one connection to the data folder's file. Every failure
// throws SqliteError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zv::backend::core {

class SqliteError : public StoreError {
 public:
  explicit SqliteError(const std::string& message, int code = 0) : StoreError(message, code) {}
};

class SqliteStatement final : public Statement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  using Statement::bind;
  Statement& bind(int index, std::int64_t value) override;
  Statement& bind(int index, double value) override;
  Statement& bind(int index, std::string_view text) override;
  Statement& bindNull(int index) override;
  bool step() override;
  void reset() override;
  int columnType(int column) const override;
  std::int64_t int64(int column) const override;
  double real(int column) const override;
  std::string_view textView(int column) const override;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb final : public Database {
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
  ~SqliteDb() override;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  Engine engine() const override { return Engine::Sqlite; }
  void exec(std::string_view sql) override;
  std::int64_t changes() const;
  bool inTransaction() const override;
  // PRAGMA data_version: changes when another connection has committed since the last call.
  std::int64_t dataVersion() override;
  // EXPLAIN QUERY PLAN's detail lines.
  std::string explain(std::string_view sql) override;
  // Always BEGIN IMMEDIATE: a read batch on one file is as quick under the write lock.
  void begin(bool forWrites) override;
  void commit() override;
  void rollback() override;

  // The rows of a check pragma ("PRAGMA quick_check", "PRAGMA integrity_check"); {"ok"} when it
  // finds nothing wrong.
  std::vector<std::string> checkRows(std::string_view pragma);

  sqlite3* raw() const { return db_; }

 protected:
  std::unique_ptr<Statement> prepare(std::string_view sql) override;

 private:
  void open(const std::filesystem::path& file, Open mode);

  sqlite3* db_ = nullptr;
};

}  // namespace zv::backend::core
