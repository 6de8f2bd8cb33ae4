// A program started by a test (the server executable, curl) with its output on a pipe, read line
// by line against a deadline, and ended by the test when it is done with it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zv::server::testing {

class ChildProcess {
 public:
  // argv[0] is the program's path; standard output and standard error both reach the pipe.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();  // kills and reaps a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line (without its newline); nullopt at the end of output or at the deadline.
  std::optional<std::string> readLine(std::chrono::milliseconds within = std::chrono::seconds(10));
  // Reads lines until one contains `text`; returns that line.
  std::optional<std::string> waitFor(const std::string& text, std::chrono::milliseconds within = std::chrono::seconds(10));
  void signal(int sig);
  int pid() const { return pid_; }
  // The exit code, or -1 when it did not exit within the time (it is then killed).
  int wait(std::chrono::milliseconds within = std::chrono::seconds(10));

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// Runs a program to its end and returns its standard output.
std::string runToEnd(const std::vector<std::string>& argv);

}  // namespace zv::server::testing
