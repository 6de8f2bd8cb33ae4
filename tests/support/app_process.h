// Starts the zorvana executable under automation and talks to it line by line, as QA scripts do.
// One instance is one device: its own data folder, removed when the test ends unless kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zv::testing {

class AppProcess {
 public:
  struct Options {
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    std::filesystem::path backendDir;
    std::string lang = "en";
    std::string clock = "2026-12-23T12:00:00Z";
    std::vector<std::string> extraArgs;
  };

  explicit AppProcess(Options options);
  AppProcess() : AppProcess(Options{}) {}
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Sends one command and waits for its reply (fails the test on a timeout or a dead process).
  nlohmann::json send(const nlohmann::json& command);
  nlohmann::json sendLine(const std::string& line);
  // Closes standard input and waits; returns the exit code.
  int finish();
  // Ends the app at once with SIGKILL, as the system kills an app: nothing of it runs any more.
  void kill();

  const std::filesystem::path& dataDir() const { return dataDir_; }

  // The executable under test.
  static std::filesystem::path executable();

 private:
  std::string readLine(int timeoutMs);

  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  int pid_ = -1;
  int toApp_ = -1;
  int fromApp_ = -1;
  std::string buffer_;
  bool finished_ = false;
  int exitCode_ = -1;
};

}  // namespace zv::testing
