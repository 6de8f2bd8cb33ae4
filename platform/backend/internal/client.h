// One app's connection to a backend, with its three services. All calls on the main thread;
// every callback comes from the MainThreadQueue.
//
//   zv::backend::EmbeddedBackend backend(options);           // or a link to a server
//   zv::backend::Client client(backend.linkFactory(), queue, {isOnline, installationId});
//   client.auth().signIn(email, password).then(...);
//   client.database().reference("/OnlineUsers").listen(...);
//   // each frame: client.update(); queue.drain();
#pragma once

#include <memory>

#include "platform/backend/internal/auth.h"
#include "platform/backend/internal/client_core.h"
#include "platform/backend/internal/database.h"
#include "platform/backend/internal/messaging.h"

namespace zv::backend {

class Client {
 public:
  Client(LinkFactory connect, MainThreadQueue& queue, ClientOptions options = {});
  // Ends the connection cleanly (the backend runs its on-disconnect writes). Calls still waiting
  // end canceled; references kept elsewhere fault from then on.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Auth& auth() { return auth_; }
  Database& database() { return database_; }
  Messaging& messaging() { return messaging_; }

  // Follows the reachability switch: drops the connection when the device goes offline and
  // connects again when it is back. Call once per frame.
  void update() { core_->update(); }
  void shutdown() { core_->shutdown(); }

 private:
  std::shared_ptr<ClientCore> core_;
  Auth auth_;
  Database database_;
  Messaging messaging_;
};

}  // namespace zv::backend
