#include "platform/system/internal/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/internal/log.h"

namespace zv::sys {

namespace fs = std::filesystem;

fs::path findOnPath(std::string_view name, std::string_view path) {
  while (true) {
    std::size_t colon = path.find(':');
    std::string_view dir = path.substr(0, colon);
    if (!dir.empty()) {
      fs::path candidate = fs::path(std::string(dir)) / std::string(name);
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    path.remove_prefix(colon + 1);
  }
}

UrlOpener UrlOpener::forDesktop(bool headless, const Environment& env) {
  if (headless) return UrlOpener();
  if (!env.nonEmpty("DISPLAY") && !env.nonEmpty("WAYLAND_DISPLAY")) return UrlOpener();
  fs::path xdgOpen = findOnPath("xdg-open", env.get("PATH").value_or("/usr/local/bin:/usr/bin:/bin"));
  return xdgOpen.empty() ? UrlOpener() : UrlOpener(xdgOpen);
}

void UrlOpener::open(std::string_view url) {
  log::info("open url: " + std::string(url));
  opened_.emplace_back(url);
  if (launcher_.empty()) return;
  int error = 0;
  if (!spawnDetached(launcher_, {std::string(url)}, &error))
    log::warn("open url: could not start " + launcher_.string() + ": " + std::generic_category().message(error));
}

bool spawnDetached(const fs::path& program, const std::vector<std::string>& args, int* error) {
  // Everything the children need is prepared before fork: between fork and exec only
  // async-signal-safe calls are allowed, and other threads' locks may be held.
  std::string programPath = program.string();
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(programPath);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful exec closes it silently.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    if (error) *error = errno;
    return false;
  }
  pid_t child = ::fork();
  if (child < 0) {
    if (error) *error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The intermediate child starts the program in a new session and exits at once, so the
    // program is adopted by init and never becomes our zombie.
    ::close(report[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        int e = errno;
        (void)!::write(report[1], &e, sizeof e);
      }
      ::_exit(0);
    }
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      ::dup2(devnull, STDOUT_FILENO);
    }
    ::execv(programPath.c_str(), argv.data());
    int e = errno;
    (void)!::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int childError = 0;
  ssize_t n;
  while ((n = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n > 0) {
    if (error) *error = childError;
    return false;
  }
  return true;
}

}  // namespace zv::sys
