#include "backend/database.h"

namespace zv::backend::core {

Statement& Database::cached(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) it = cache_.emplace(std::string(sql), prepare(sql)).first;
  it->second->reset();
  return *it->second;
}

Transaction::Transaction(Database& db, Kind kind, const std::vector<std::string>& records) : db_(db) {
  if (kind == RecordWrites) db_.beginRecordWrites(records);
  else db_.begin(kind == Writes);
}

Transaction::~Transaction() {
  if (!done_ && db_.inTransaction()) {
    try {
      db_.rollback();
    } catch (...) {  // a destructor must not throw; the connection rolls back on close anyway
    }
  }
}

void Transaction::commit() {
  db_.commit();
  done_ = true;
}

// Prepared once: a savepoint per request is on the path of every acknowledged write. Both
// engines take these three statements as written.
Savepoint::Savepoint(Database& db) : db_(db) { db_.cached("SAVEPOINT request").run(); }

Savepoint::~Savepoint() {
  if (done_) return;
  try {
    db_.cached("ROLLBACK TO request").run();
    db_.cached("RELEASE request").run();
  } catch (...) {  // leaves the outer transaction to fail at commit
  }
}

void Savepoint::release() {
  db_.cached("RELEASE request").run();
  done_ = true;
}

}  // namespace zv::backend::core
