// Which store the backend's tests run on. By default the data folder's SQLite file; with
// ZV_TEST_STORE=postgresql a fresh database on a PostgreSQL server of this test process's own.
// ctest runs the whole suite once on each, so every behaviour is held to both engines.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "backend/pg_db.h"
#include "backend/sqlite_db.h"
#include "tests/backend/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace zv::testing {

inline bool testingOnPostgres() {
  const char* store = std::getenv("ZV_TEST_STORE");
  return store && std::string_view(store) == "postgresql";
}

// ServiceOptions::store for a new, empty store: "" (the data folder's file) or a new database.
inline std::string freshTestStore() { return testingOnPostgres() ? ThrowawayPostgres::shared().freshDatabase() : ""; }

// A bare connection to a new, empty store, for tests below the service.
inline std::unique_ptr<backend::core::Database> openTestDatabase(const TempDir& dir) {
  if (testingOnPostgres()) return std::make_unique<backend::core::PgDb>(freshTestStore());
  return std::make_unique<backend::core::SqliteDb>(dir.path() / "store.sqlite3");
}

}  // namespace zv::testing
