// The app's links to a zorvana-server: each link is one WebSocket at the server's /link carrying
// the link's JSON (server/README.md has the wire format), so the client above it works exactly
// as it does with the embedded backend.
//
//   auto address = zv::backend::parseServerUrl("wss://zorvana.example:8443", error);
//   zv::backend::ServerConnection server({*address});
//   options.reachable = [&] { return device.reachable() && server.mayConnect(); };
//   zv::backend::Client client(server.linkFactory(), queue, options);
//
// The network runs on a thread of its own; a link is handed out at once and connects behind it,
// holding the requests sent meanwhile. When a link fails (no connection, a drop, a server that
// stops answering) its calls fault with the "Network error" text and mayConnect() turns false
// until the client has let go of it and a retry delay (doubling, capped, with jitter) has passed.
// The client then makes a new link, which resumes the signed-in user with its token (the password
// is never sent again) and registers its listeners anew: the same path as the device's offline
// switch. The on-disconnect actions registered by the signed-in user are registered again by the
// new link itself, right after its resume, since the backend ran them when the old one ended.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/internal/client_core.h"

namespace zv::backend {

struct ServerAddress {
  bool tls = true;
  std::string host;  // a name or an address, without brackets
  std::string port;
  std::string target = "/link";
};

// "wss://HOST[:PORT][/PATH]" (port 443 by default), or "ws://" to a loopback host only, since
// passwords and tokens travel on it. nullopt with `error` set otherwise.
std::optional<ServerAddress> parseServerUrl(std::string_view url, std::string& error);

struct ServerLinkOptions {
  ServerAddress address;
  std::filesystem::path caFile;  // empty: the system's authorities; else this authority only
  std::chrono::milliseconds firstRetry{250};
  std::chrono::milliseconds longestRetry{15000};
  std::chrono::milliseconds connectTimeout{10000};  // TCP, TLS and the WebSocket upgrade
  // A server silent for this long (not even answering a ping, sent at half of it) is gone.
  std::chrono::milliseconds silenceTimeout{30000};
  std::function<void(std::string_view)> log;  // empty: the engine log
};

// The wait before the next connection attempt after `failures` failures in a row (1 or more):
// the first retry doubled per further failure, capped at the longest, then scaled by `jitter`
// in [0, 1] onto its upper half, so that devices dropped together do not return together.
std::chrono::milliseconds retryDelay(int failures, double jitter, const ServerLinkOptions& options);

class ServerConnection {
 public:
  // Throws std::runtime_error when the authority file cannot be read.
  explicit ServerConnection(ServerLinkOptions options);
  // Lets links that are closing finish their closing handshake (briefly), then stops the network
  // thread. Close the clients first.
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  LinkFactory linkFactory();
  // False while a failed link is still held by its client, and until its retry delay has passed.
  // Callable from any thread.
  bool mayConnect() const;
  // Whether a link is connected right now (diagnostics and tests).
  bool connected() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace zv::backend
