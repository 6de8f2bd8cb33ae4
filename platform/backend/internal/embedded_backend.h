// The backend inside the app's process (the default): owns the core's host, gives clients their
// links, and offers the operator's view of the tree past the access rules (the automation
// driver's `db` and `setDb`).
#pragma once

#include <memory>
#include <string_view>

#include "backend/embedded_host.h"
#include "backend/json.h"
#include "backend/service_options.h"
#include "platform/backend/internal/client.h"

namespace zv::backend {

class EmbeddedBackend {
 public:
  // Diagnostics go to the engine log unless options.log is set. Throws when the data folder
  // cannot be opened.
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

 private:
  std::shared_ptr<core::EmbeddedHost> host_;
};

}  // namespace zv::backend
