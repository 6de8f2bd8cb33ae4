// The tables of one backend data folder, created on first open. Each module owns its tables but
// they are created together so a fresh folder is complete in one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/sqlite_db.h"

namespace zv::backend::core {

// Returns true when the database was new (no tables before).
bool createSchema(SqliteDb& db);

// Small named values the backend keeps for itself (schema version, last contest close...).
class MetaTable {
 public:
  explicit MetaTable(SqliteDb& db) : db_(db) {}
  std::optional<std::int64_t> getInt(std::string_view key);
  void setInt(std::string_view key, std::int64_t value);

 private:
  SqliteDb& db_;
};

}  // namespace zv::backend::core
