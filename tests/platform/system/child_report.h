// Runs a piece of a test in a forked child and hands back the text it reports. For work that
// installs process-wide services, or that leaves behind memory the program's leak check would
// count against the test (the backend core's connection to a database it failed to open).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace zv::sys::testing {

// The child runs `work` and ends with _exit, so nothing of it runs again at the test's exit.
// Empty when the child died before reporting.
inline std::string reportFromChild(const std::function<std::string()>& work) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    const std::string report = work();
    const bool sent = ::write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 3);
  }
  ::close(out[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return report;
}

}  // namespace zv::sys::testing
