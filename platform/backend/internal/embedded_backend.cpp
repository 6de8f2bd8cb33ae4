#include "platform/backend/internal/embedded_backend.h"

#include <sys/stat.h>

#include "backend/sqlite_db.h"
#include "backend/store_damage.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/prefs_sqlite.h"

namespace zv::backend {

namespace fs = std::filesystem;

namespace {

core::ServiceOptions withEngineLog(core::ServiceOptions options) {
  if (!options.log) options.log = [](std::string_view line) { log::info(line); };
  return options;
}

// The backend keeps e-mail addresses, password hashes and tokens: its database files are 0600
// and the folders it made inside its data folder (outbox, hosts) 0700, whatever the umask.
void keepOwnerOnly(const fs::path& dataDir) {
  zv::detail::keepSqliteFilesOwnerOnly(dataDir / kBackendDatabaseFile);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0777) != 0700)
      ::chmod(entry.path().c_str(), 0700);
  }
}

}  // namespace

std::shared_ptr<core::EmbeddedHost> EmbeddedBackend::openOrStartAfresh(const core::ServiceOptions& options) {
  std::string reason;
  try {
    return std::make_shared<core::EmbeddedHost>(options);
  } catch (const core::DamagedStoreError& e) {
    reason = e.what();  // the core's own verdict, its quick check included
  } catch (const core::SqliteError& e) {
    // Something other than a file where one belongs (a FIFO, a device) fails in ways the core
    // cannot tell from a failing disk; this folder's own layout can.
    if (!looksDamaged(options.dataDir, e.what())) throw;
    reason = e.what();
  }
  const std::int64_t nowMs = options.clock ? options.clock() : core::systemClock()();
  reset_ = BackendReset{reason, core::moveDamagedStoreAside(options.dataDir, nowMs)};
  std::string kept;
  for (const auto& file : reset_->keptAside) kept += " " + file.filename().string();
  log::error("backend: the database in " + options.dataDir.string() + " is damaged (" + reset_->reason +
             "); starting a fresh backend, the damaged files are kept as" + kept);
  // Once: a fresh database that cannot be opened either is not damage of ours to repair.
  return std::make_shared<core::EmbeddedHost>(options);
}

EmbeddedBackend::EmbeddedBackend(core::ServiceOptions options) {
  options = withEngineLog(std::move(options));
  // The core makes its folders when it first needs them (the outbox only with the first mail):
  // made here first, they are owner-only from the start.
  for (const char* folder : {"outbox", "hosts"}) ::mkdir((options.dataDir / folder).c_str(), 0700);
  host_ = openOrStartAfresh(options);
  keepOwnerOnly(options.dataDir);
}

EmbeddedBackend::~EmbeddedBackend() { shutdown(); }

LinkFactory EmbeddedBackend::linkFactory() {
  std::weak_ptr<core::EmbeddedHost> weak = host_;
  return [weak]() -> std::unique_ptr<core::Link> {
    auto host = weak.lock();
    return host ? host->connect() : nullptr;
  };
}

std::unique_ptr<Client> EmbeddedBackend::connect(MainThreadQueue& queue, ClientOptions options) {
  return std::make_unique<Client>(linkFactory(), queue, std::move(options));
}

core::Json EmbeddedBackend::read(std::string_view path) {
  std::string p(path);
  return host_->call([p](core::Service& s) { return s.operatorRead(p); });
}

void EmbeddedBackend::write(std::string_view path, const core::Json& value) {
  std::string p(path);
  host_->call([p, value](core::Service& s) { s.operatorWrite(p, value); });
}

void EmbeddedBackend::shutdown() { host_->shutdown(); }

}  // namespace zv::backend
