// The PostgreSQL engine of the store: one libpq connection, shared with other server instances
// through the database. Statements are prepared once per connection; parameters go as text and
// PostgreSQL infers their types from the statement. Every failure throws PgError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/database.h"

struct pg_conn;

namespace zv::backend::core {

class PgError : public StoreError {
 public:
  using StoreError::StoreError;
};

// True for the connection strings that name a PostgreSQL store ("postgresql://...",
// "postgres://...").
bool isPostgresAddress(std::string_view store);

class PgDb final : public Database {
 public:
  // Connects (the address is a libpq connection URI) and listens for other instances' commits.
  explicit PgDb(const std::string& address);
  ~PgDb() override;
  PgDb(const PgDb&) = delete;
  PgDb& operator=(const PgDb&) = delete;

  Engine engine() const override { return Engine::Postgres; }
  void exec(std::string_view sql) override;
  bool inTransaction() const override;
  // Counts the commit notices of other instances, and steps once more after a reconnect, when
  // notices may have been missed (the caller then re-reads everything it holds).
  std::int64_t dataVersion() override;
  // The generic plan of the statement, the one PostgreSQL uses once a prepared statement has run
  // a few times.
  std::string explain(std::string_view sql) override;
  std::optional<std::vector<std::string>> takeChangedPaths() override;
  bool announcesChanges() const override { return true; }
  void announce(std::string_view path) override;
  // BEGIN, then the store's writer lock (an advisory lock held to the end of the transaction),
  // so each transaction that writes sees every commit before it, as on one SQLite file. A
  // transaction begun for reads takes the lock only before its first write, if one comes.
  void begin(bool forWrites) override;
  // BEGIN, then the writer lock shared with other writers of single records and a lock of each
  // record's own: writers of different players' records run side by side, a writer of the same
  // record or of the whole store waits.
  void beginRecordWrites(const std::vector<std::string>& records) override;
  // A transaction that wrote sends a notice to the other instances as part of its commit.
  void commit() override;
  void rollback() override;

  // Statements run on this connection since it opened; for the statement cache's names.
  pg_conn* raw() const { return conn_; }
  void noteWrite() { wrote_ = true; }
  // Before a statement that writes.
  void lockForWrites();

 protected:
  std::unique_ptr<Statement> prepare(std::string_view sql) override;

 private:
  void connect();
  void reconnectIfLost();
  void drainNotices();

  std::string address_;
  pg_conn* conn_ = nullptr;
  int ownPid_ = 0;
  std::int64_t version_ = 0;
  std::uint64_t statementNames_ = 0;
  bool wrote_ = false;
  bool locked_ = false;
  std::string note_;                  // this transaction's changed paths, for its commit notice
  std::vector<std::string> heard_;    // paths other instances changed, not yet taken
  bool heardEverything_ = false;      // a notice without paths, or notices missed

};

// "$N" for every "?N" (and "$k" for a bare "?", numbered in order) outside quoted text and
// identifiers; how many parameters the statement takes goes to `params`.
std::string toPostgresPlaceholders(std::string_view sql, int& params);

}  // namespace zv::backend::core
