// How a backend is set up by whoever hosts it (the app's embedded backend, zorvana-admin, a
// server).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "backend/credentials.h"
#include "backend/plausibility_settings.h"

namespace zv::backend::core {
struct ContestOutcome;
}

namespace zv::backend::core {

// Milliseconds since 1970-01-01 UTC. The host injects it so that an app running on a virtual
// clock has its contest close and timestamps follow that clock. It is called on the backend's
// own thread, so it must be safe to call from any thread.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

struct ServiceOptions {
  std::filesystem::path dataDir;  // holds backend.sqlite3, outbox/ and hosts/
  // Empty: the SQLite file in dataDir. "postgresql://...": that PostgreSQL database, which
  // several hosts (server instances) may share; dataDir then keeps only this host's own files.
  std::string store;
  Clock clock;                    // empty: the system clock
  std::int32_t initialVersion = 35;  // `version` of a new backend: the app's build number
  std::int32_t referralCredit = 250;  // coins a referrer earns per referred player
  PasswordCost passwordCost = PasswordCost::interactive();
  std::int64_t resetCodeLifetimeMs = 60LL * 60 * 1000;
  // Real-time intervals: how often a host vouches for its live connections, and how often it
  // looks for connections left behind by a host that died.
  std::int64_t heartbeatIntervalMs = 5000;
  std::int64_t staleSweepIntervalMs = 10000;
  // Every commit synced to the disk before its replies go out, so a power loss takes back nothing
  // acknowledged (a server's promise). Off, a commit survives a crash of the process but the last
  // ones may go with a power loss (the app's own store, which the device syncs soon anyway).
  bool fullSync = false;
  // On a shared PostgreSQL store, a host whose lease (renewed at each heartbeat) is older than
  // this counts as dead, and a survivor ends its connections.
  std::int64_t leaseMs = 15000;
  std::function<void(std::string_view)> log;  // diagnostic lines; empty: none
  // Called once for each contest day the backend closes (on its own thread); empty: none.
  std::function<void(const ContestOutcome&)> onContestClosed;
  PlausibilitySettings plausibility;  // a shared server's judgement of scores and coins
};

}  // namespace zv::backend::core
