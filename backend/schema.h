// The tables of one backend data folder, created on first open. Each module owns its tables but
// they are created together so a fresh folder is complete in one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/database.h"

namespace zv::backend::core {

// Creates what is missing and brings a store made by an earlier version up to this one (its
// version is kept in meta as "schema_version"). Returns true when the database was new (no
// tables before). Runs inside the caller's transaction.
bool createSchema(Database& db);
// The schema version this build creates and upgrades to.
std::int64_t schemaVersion();

// Small named values the backend keeps for itself (schema version, last contest close...).
class MetaTable {
 public:
  explicit MetaTable(Database& db) : db_(db) {}
  std::optional<std::int64_t> getInt(std::string_view key);
  void setInt(std::string_view key, std::int64_t value);

 private:
  Database& db_;
};

}  // namespace zv::backend::core
