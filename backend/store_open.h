// Which store a backend runs on: the SQLite file in its data folder (the default), or the
// PostgreSQL database that ServiceOptions::store names, shared by several server instances.
#pragma once

#include <memory>

#include "backend/database.h"
#include "backend/service_options.h"

namespace zv::backend::core {

// Opens the store the options name. A damaged SQLite file throws DamagedStoreError (see
// store_damage.h); an address that names no known engine throws StoreError.
std::unique_ptr<Database> openStore(const ServiceOptions& options);

}  // namespace zv::backend::core
