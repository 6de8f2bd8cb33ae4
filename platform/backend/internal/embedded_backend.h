// The backend inside the app's process (the default): owns the core's host, gives clients their
// links, and offers the operator's view of the tree past the access rules (the automation
// driver's `db` and `setDb`).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "backend/embedded_host.h"
#include "backend/json.h"
#include "backend/service_options.h"
#include "platform/backend/internal/backend_reset.h"
#include "platform/backend/internal/client.h"

namespace zv::backend {

class EmbeddedBackend {
 public:
  // Diagnostics go to the engine log unless options.log is set. A database whose files are
  // damaged is kept aside and a fresh one started once (wasReset() then tells); throws when the
  // data folder cannot be opened otherwise (busy, forbidden) or the fresh one fails too. The
  // database files end up owner-only (0600), its folders 0700.
  explicit EmbeddedBackend(core::ServiceOptions options);
  ~EmbeddedBackend();  // shutdown()
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  LinkFactory linkFactory();
  std::unique_ptr<Client> connect(MainThreadQueue& queue, ClientOptions options = {});

  // Operator access; blocks until the backend has carried it out. null: absent / remove.
  core::Json read(std::string_view path);
  void write(std::string_view path, const core::Json& value);

  // Everything else an operator can do (promo codes, messages, contest close...), on the
  // backend's thread: backend.host().call([](core::Service& s) { return s.closeContestNow(); }).
  core::EmbeddedHost& host() { return *host_; }

  // The process is ending cleanly: queued work is carried out and every connection ends (their
  // on-disconnect writes run). Destroy or shut down the clients first.
  void shutdown();

  // Whether this backend started afresh because its old files were damaged, why, and where they are.
  bool wasReset() const { return reset_.has_value(); }
  const std::optional<BackendReset>& reset() const { return reset_; }

 private:
  std::shared_ptr<core::EmbeddedHost> openOrStartAfresh(const core::ServiceOptions& options);

  std::optional<BackendReset> reset_;
  std::shared_ptr<core::EmbeddedHost> host_;
};

}  // namespace zv::backend
