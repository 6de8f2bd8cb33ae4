// How a backend is set up by whoever hosts it (the app's embedded backend, zorvana-admin, a
// server).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "backend/credentials.h"
#include "backend/plausibility_settings.h"

namespace zv::backend::core {

// Milliseconds since 1970-01-01 UTC. The host injects it so that an app running on a virtual
// clock has its contest close and timestamps follow that clock. It is called on the backend's
// own thread, so it must be safe to call from any thread.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

struct ServiceOptions {
  std::filesystem::path dataDir;  // holds backend.sqlite3, outbox/ and hosts/
  Clock clock;                    // empty: the system clock
  std::int32_t initialVersion = 35;  // `version` of a new backend: the app's build number
  std::int32_t referralCredit = 250;  // coins a referrer earns per referred player
  PasswordCost passwordCost = PasswordCost::interactive();
  std::int64_t resetCodeLifetimeMs = 60LL * 60 * 1000;
  // Real-time intervals: how often a host vouches for its live connections, and how often it
  // looks for connections left behind by a host that died.
  std::int64_t heartbeatIntervalMs = 5000;
  std::int64_t staleSweepIntervalMs = 10000;
  std::function<void(std::string_view)> log;  // diagnostic lines; empty: none
  PlausibilitySettings plausibility;  // a shared server's judgement of scores and coins
};

}  // namespace zv::backend::core
