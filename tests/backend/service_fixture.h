// A backend core in a temporary folder, driven directly through its request boundary (no host
// thread, no client), with a clock the test sets by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/service.h"
#include "tests/backend/temp_dir.h"
#include "tests/backend/test_store.h"

namespace zv::backend::core {

// 2026-12-23 12:00:00 UTC: a contest day with hours to go before the 18:00 close.
inline constexpr std::int64_t kNoonMs = 1798027200000;
inline constexpr std::int64_t kHourMs = 3600 * 1000;

class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture() { start(); }

  ServiceOptions options() {
    ServiceOptions o;
    o.dataDir = dir.path() / "backend";
    o.store = store;
    o.clock = [this] { return now; };
    o.passwordCost = PasswordCost::minimum();
    o.log = [this](std::string_view line) { logged.emplace_back(line); };
    return o;
  }
  void start() {
    service = std::make_unique<Service>(options());
    service->openSession(kSession, [](Json) {});
  }
  void restart() {
    service.reset();
    start();
  }
  // For tests that make the data folder themselves.
  void discardFolder() {
    service.reset();
    std::filesystem::remove_all(options().dataDir);
  }

  // One request through the core; the reply as the link would carry it.
  Json call(Json request) {
    Json reply;
    // Moved all the way in: a copy of a deeply nested request would recurse once per level.
    std::vector<ServiceCall> calls;
    calls.push_back({kSession, std::move(request), [&](Json r) { reply = std::move(r); }});
    service->handle(calls);
    return reply;
  }
  // The fault text of a refused request, or "(ok)".
  std::string faultOf(Json request) {
    Json reply = call(std::move(request));
    return reply.value("ok", false) ? "(ok)" : reply.value("error", std::string("(no error text)"));
  }
  Json set(const std::string& path, Json value) { return call({{"op", "db.set"}, {"path", path}, {"value", value}}); }

  // Registers and signs in this fixture's connection; returns the new user's id.
  std::string signUp(const std::string& email) {
    Json reply = call({{"op", "auth.create"}, {"email", email}, {"password", "secret1"}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
    return reply["value"].value("uid", std::string());
  }

  static constexpr SessionId kSession = 1;
  zv::testing::TempDir dir;
  std::string store = zv::testing::freshTestStore();  // kept across restart()
  std::int64_t now = kNoonMs;
  std::vector<std::string> logged;
  std::unique_ptr<Service> service;
};

}  // namespace zv::backend::core
