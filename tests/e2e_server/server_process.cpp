/*
 * Keeps one server executable as a child process of the test, with its folder outliving each run.
 * The constructor writes the config once and starts the child; later starts reuse that file, the
 * data folder and the port learnt from the first start line. stop() and kill() need a running
 * child and clear it, after which start() may be called again. Reads and the contest change open
 * the data folder directly instead of asking the child.
 */
#include "tests/e2e_server/server_process.h"

#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "backend/service.h"

namespace zv::testing {

namespace {
std::string serverPath() { return std::string(ZV_BINARY_DIR) + "/apps/zorvana-server/zorvana-server"; }
}  // namespace

ServerProcess::ServerProcess(nlohmann::json settings) : backendDir_(dir_.path() / "backend"), config_(dir_.path() / "server.json") {
  settings["minimumPasswordCost"] = true;
  if (!settings.contains("threads")) settings["threads"] = 2;
  // Devices here set their best scores directly; the tests of the judgement turn it on.
  if (!settings.contains("plausibility")) settings["plausibility"] = false;
  std::ofstream(config_) << settings.dump();
  start();
}

ServerProcess::~ServerProcess() {
  // A test may already have stopped or killed the server, and then there is no child left to
  // signal.
  if (child_) stop();
}

void ServerProcess::start() {
  child_ = std::make_unique<server::testing::ChildProcess>(
      std::vector<std::string>{serverPath(), "--plain", "--listen", "127.0.0.1:" + std::to_string(port_),
                               "--backend-dir", backendDir_.string(), "--config", config_.string()});
  auto started = child_->waitFor("zorvana-server: started on 127.0.0.1:", std::chrono::seconds(20));
  if (!started) throw std::runtime_error("zorvana-server did not start");
  port_ = static_cast<std::uint16_t>(std::stoi(started->substr(started->find("127.0.0.1:") + 10)));
}

void ServerProcess::stop() {
  child_->signal(SIGTERM);
  EXPECT_EQ(child_->wait(std::chrono::seconds(20)), 0) << "the server stops cleanly";
  child_.reset();
}

void ServerProcess::kill() {
  child_->signal(SIGKILL);
  child_->wait(std::chrono::seconds(10));
  child_.reset();
}

nlohmann::json ServerProcess::read(const std::string& path) const {
  backend::core::ServiceOptions o;
  o.dataDir = backendDir_;
  o.log = [](std::string_view) {};
  backend::core::Service service(o);
  return service.operatorRead(path);
}

void ServerProcess::makeContestCloseDue() const {
  sqlite3* db = nullptr;
  if (sqlite3_open((backendDir_ / "backend.sqlite3").c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
  const int rc = sqlite3_exec(db, "UPDATE meta SET value = value - 86400000 WHERE key = 'contest_closed_through'",
                              nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("the contest close could not be moved back");
}

bool eventuallyReal(const std::function<bool()>& done, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  // The condition is tested before the deadline, so it runs at least once, and once more after the
  // last sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace zv::testing
