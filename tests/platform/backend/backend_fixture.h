// An embedded backend in a temporary folder with a clock the test moves by hand, and helpers
// that drive clients by draining the MainThreadQueue until a call ends.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/internal/client_errors.h"
#include "platform/backend/internal/embedded_backend.h"
#include "tests/backend/temp_dir.h"

namespace zv::testing {

using backend::Client;
using backend::Completion;
using backend::Pending;
using backend::Snapshot;
using backend::core::Json;

// 2026-12-23 12:00:00 UTC: a contest day with hours to go before the 18:00 close.
inline constexpr std::int64_t kNoonMs = 1798027200000;
inline constexpr std::int64_t kHourMs = 3600 * 1000;

class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override { startBackend(); }
  void TearDown() override { stopBackend(); }

  backend::core::ServiceOptions options() {
    backend::core::ServiceOptions o;
    o.dataDir = dir.path() / "backend";
    o.clock = [this] { return now.load(); };
    o.passwordCost = backend::core::PasswordCost::minimum();
    o.log = [](std::string_view) {};
    return o;
  }
  void startBackend() { backend = std::make_unique<backend::EmbeddedBackend>(options()); }
  void stopBackend() {
    clients.clear();
    if (backend) backend->shutdown();
    backend.reset();
  }

  // The client lives as long as the fixture unless the test drops it.
  Client& connect(std::string installation = "") {
    clients.push_back(backend->connect(queue, {[this] { return online.load(); }, std::move(installation)}));
    return *clients.back();
  }

  // Drains the queue until the call has ended (at most a few seconds, then the test fails).
  template <class T>
  Completion<T> await(const Pending<T>& pending) {
    pumpUntil([&] { return pending.done(); });
    if (!pending.done()) return Completion<T>::canceled();
    return pending.result();
  }

  bool pumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      for (auto& c : clients) c->update();
      if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "timed out waiting for the backend";
        return false;
      }
    }
    return true;
  }

  // Lets everything in flight arrive: a round trip through the backend's queue, then a drain.
  void settle() {
    backend->read("/version");
    queue.drain();
    backend->read("/version");
    queue.drain();
  }

  // Registers and signs in; returns the new user's id.
  std::string signUp(Client& c, const std::string& email, const std::string& password = "secret1") {
    auto done = await(c.auth().createUser(email, password));
    EXPECT_TRUE(done.isCompleted()) << done.error();
    return done.isCompleted() ? done.value().userId : std::string();
  }

  // The app's writes need a record; most tests start with one holding a nickname.
  std::string signUpWithRecord(Client& c, const std::string& email, const std::string& nickname = "player") {
    std::string uid = signUp(c, email);
    auto done = await(c.database().reference("/users/").child(uid).child("nickname").set(nickname));
    EXPECT_TRUE(done.isCompleted()) << done.error();
    return uid;
  }

  std::string errorOf(const Completion<void>& c) { return c.isFaulted() ? c.error() : "(completed)"; }

  TempDir dir;
  std::atomic<std::int64_t> now{kNoonMs};
  std::atomic<bool> online{true};
  MainThreadQueue queue;
  std::unique_ptr<backend::EmbeddedBackend> backend;
  std::vector<std::unique_ptr<Client>> clients;
};

}  // namespace zv::testing
