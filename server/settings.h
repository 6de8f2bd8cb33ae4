// What one server process is set up with: where it listens, where its data lives, TLS, and the
// limits that keep one client from hurting the others. Read from a JSON file (--config) and then
// from the command line, which wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backend/plausibility_settings.h"

namespace zv::server {

struct ListenAddress {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8443;  // 0: any free port (tests)
};

struct ServerSettings {
  ListenAddress listen;
  std::filesystem::path backendDir;
  std::filesystem::path tlsCert;  // PEM chain; with tlsKey, every connection is TLS
  std::filesystem::path tlsKey;
  // Cleartext, only when asked for: loopback tests, or behind a proxy that ends TLS.
  bool plain = false;
  int threads = 4;

  std::size_t maxMessageBytes = 1 << 20;  // a WebSocket message, an HTTP body
  std::size_t maxListenersPerConnection = 1000;
  std::size_t maxRequestsInFlight = 64;  // per WebSocket; reading pauses beyond it
  std::size_t maxQueuedBytes = 16 << 20;  // unsent replies and pushes before a reader counts as stuck
  std::size_t maxConnectionsPerAddress = 256;
  std::size_t maxConnections = 20000;

  std::int64_t handshakeTimeoutMs = 10000;  // TLS, the HTTP request head and the WebSocket upgrade
  std::int64_t idleTimeoutMs = 60000;       // an HTTP connection between requests
  std::int64_t pingIntervalMs = 20000;
  std::int64_t pongTimeoutMs = 60000;       // silence after which a WebSocket counts as gone
  std::int64_t keepAliveIntervalMs = 30000; // event streams

  int signInFailureLimit = 10;  // per address and per account, within the window
  std::int64_t signInWindowMs = 60000;

  std::int64_t consoleSessionMs = 12LL * 60 * 60 * 1000;  // how long an operator's console sign-in lasts
  std::int64_t consoleSampleMs = 10000;  // how often the console samples its figures while in use

  bool minimumPasswordCost = false;  // fast password hashing: test and benchmark setups only

  // Scores and coin balances the rules cannot explain are held for review (on by default: on a
  // shared server anyone with a token can write any number). The file's "plausibility" is true,
  // false, or an object of these thresholds by name, "enabled" among them.
  backend::core::PlausibilitySettings plausibility = [] {
    backend::core::PlausibilitySettings p;
    p.enabled = true;
    return p;
  }();
};

// "ADDR:PORT", "[v6addr]:PORT"; nullopt when malformed.
std::optional<ListenAddress> parseListenAddress(std::string_view text);
bool isLoopback(const std::string& host);

// Applies a settings file over `settings`. Throws std::runtime_error naming the bad key.
void applySettingsFile(const std::filesystem::path& file, ServerSettings& settings);
// Refuses combinations that must not run (cleartext without asking, half a TLS pair, no data
// folder). Throws std::runtime_error with a message for the operator.
void checkSettings(const ServerSettings& settings);

}  // namespace zv::server
