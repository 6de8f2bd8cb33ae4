// The zorvana-server executable run by a test on loopback, in a folder of its own that outlives
// each run, so it can be stopped (cleanly or by SIGKILL) and started again on the same port with
// the same data. Operator reads go to that folder directly, beside the running server, the way
// zorvana-admin works.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/backend/temp_dir.h"
#include "tests/server/child_process.h"

namespace zv::testing {

class ServerProcess {
 public:
  // `settings`: extra keys of the server's --config file (fast password hashing is always on).
  explicit ServerProcess(nlohmann::json settings = nlohmann::json::object());
  ~ServerProcess();

  // Starts on the port of the first run (any free one the first time); waits for its start line.
  void start();
  // SIGTERM and a clean exit (the links end, their on-disconnect writes done).
  void stop();
  // SIGKILL: nothing of the server runs any more.
  void kill();
  bool running() const { return child_ != nullptr; }

  std::uint16_t port() const { return port_; }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& backendDir() const { return backendDir_; }

  nlohmann::json read(const std::string& path) const;
  // With the server stopped: moves the day of the last contest close back by one, so the close
  // of the day before falls due as soon as the server starts (the server keeps the real clock).
  void makeContestCloseDue() const;

 private:
  TempDir dir_;
  std::filesystem::path backendDir_;
  std::filesystem::path config_;
  std::uint16_t port_ = 0;
  std::unique_ptr<server::testing::ChildProcess> child_;
};

// Polls `done` every few milliseconds of real time until it holds or `within` has passed.
bool eventuallyReal(const std::function<bool()>& done, std::chrono::milliseconds within);

}  // namespace zv::testing
