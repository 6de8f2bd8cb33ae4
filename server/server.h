// The network host of the backend core: one listener (TLS, or cleartext when asked for) serving
// the link over WebSocket at /link, the REST surface under /auth and /db, /healthz and /metrics,
// in front of one backend core hosted in this process (its own thread, group commits, the daily
// contest close on its own clock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "server/settings.h"

namespace zv::server {

class Server {
 public:
  using LogFn = std::function<void(std::string_view)>;

  // Opens the backend folder and the TLS files and binds the listener; throws when any of them
  // cannot be used. Nothing is served until start().
  Server(ServerSettings settings, LogFn log);
  ~Server();  // stop()
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  void start();
  // The bound port (useful when the settings asked for port 0).
  std::uint16_t port() const;
  // Stops accepting, ends every connection (their on-disconnect writes are carried out), then
  // closes the backend. Safe to call more than once, from any thread but the server's own.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One line to standard error: the UTC time, then the text.
void logToStderr(std::string_view line);

}  // namespace zv::server
