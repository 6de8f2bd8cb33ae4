/*
 * Chooses the engine from the text of the store option, with the data folder created first
 * whichever engine follows.
 */
#include "backend/store_open.h"

#include "backend/pg_db.h"
#include "backend/sqlite_db.h"
#include "backend/store_damage.h"

namespace zv::backend::core {

std::unique_ptr<Database> openStore(const ServiceOptions& options) {
  std::filesystem::create_directories(options.dataDir);
  if (isPostgresAddress(options.store)) return std::make_unique<PgDb>(options.store);
  // Only the part before the first colon is quoted, which keeps the rest of an address out of the
  // message.
  if (!options.store.empty())
    throw StoreError("unknown store \"" + options.store.substr(0, options.store.find(':')) +
                     "\": give a postgresql:// address, or none for the data folder's SQLite file");
  return std::make_unique<SqliteDb>(storeFile(options.dataDir), SqliteDb::Open::CheckedStore);
}

}  // namespace zv::backend::core
