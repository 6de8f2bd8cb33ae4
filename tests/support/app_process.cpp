/*
 * Runs the app as a child process with a pipe on its standard input and another on its standard
 * output. Each command is written as one line, and the next line the app prints is taken as its
 * reply, so the two sides must stay in step. The process ends through finish(), kill() or the
 * destructor, and finished_ records that it has been waited for, so its pid is not used again
 * afterwards.
 */
#include "tests/support/app_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace zv::testing {

namespace {
std::filesystem::path freshTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorvana-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so afterwards `pattern` holds the real
  // path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
}  // namespace

std::filesystem::path AppProcess::executable() {
  if (const char* e = std::getenv("ZV_APP_EXECUTABLE")) return e;
  return std::filesystem::path(ZV_BINARY_DIR) / "apps" / "zorvana" / "zorvana";
}

AppProcess::AppProcess(Options o) {
  dataDir_ = o.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = freshTempDir();
    // Set only for a folder made here. A folder passed in by the caller stays, so a second process
    // can start on the same data.
    ownsDataDir_ = true;
  }
  std::vector<std::string> args = {executable().string(), "--headless", "--automation", "--data-dir",
                                   dataDir_.string(),     "--lang",     o.lang,         "--seed", "7"};
  if (!o.clock.empty()) args.insert(args.end(), {"--clock", o.clock});
  if (!o.backendDir.empty()) args.insert(args.end(), {"--backend-dir", o.backendDir.string()});
  args.insert(args.end(), o.extraArgs.begin(), o.extraArgs.end());

  // Close-on-exec: the child gets its ends through dup2 (which clears the flag), while an app
  // started later never inherits this one's pipes and so cannot keep its input open.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    int devnull = open("/dev/null", O_WRONLY);
    if (!std::getenv("ZV_TEST_APP_STDERR")) dup2(devnull, STDERR_FILENO);  // the engine log
    close(in[1]);
    close(out[0]);
    // A key folder of its own, so the test never touches the developer's configuration.
    setenv("XDG_CONFIG_HOME", (dataDir_ / ".config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // These pointers lead into the strings of `args`, which stay alive until execv replaces the
    // process; execv needs the closing null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test process. The parent
    // notices a failed exec when its first readLine finds the output closed.
    _exit(127);
  }
  // The parent must drop the child's ends. If it kept out[1], a dead app would never show as end
  // of file in readLine.
  close(in[0]);
  close(out[1]);
  toApp_ = in[1];
  fromApp_ = out[0];
  // Writing to an app that has died now fails in sendLine instead of killing the test. This holds
  // for the whole test process.
  signal(SIGPIPE, SIG_IGN);
}

AppProcess::~AppProcess() {
  if (!finished_) {
    // End of input is the app's cue to quit. It then gets 200 tries of 10 ms, about 2 s, before
    // SIGKILL.
    if (toApp_ >= 0) close(toApp_);
    toApp_ = -1;
    // Give it a moment to end on its own (flushing its stores), then stop it.
    for (int i = 0; i < 200; ++i) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        finished_ = true;
        break;
      }
      usleep(10000);
    }
    if (!finished_) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (fromApp_ >= 0) close(fromApp_);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

std::string AppProcess::readLine(int timeoutMs) {
  // Fixed once for the whole line, so output arriving in small pieces can't extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      // One read may bring more than a line: from "a\nb" this call returns "a" and "b" stays for
      // the next.
      buffer_.erase(0, nl + 1);
      return line;
    }
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) throw std::runtime_error("no reply from the app in time");
    pollfd p{fromApp_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the check of the remaining time, which decides
    // whether to give up.
    if (poll(&p, 1, left) <= 0) continue;
    char chunk[4096];
    ssize_t n = read(fromApp_, chunk, sizeof chunk);
    if (n <= 0) throw std::runtime_error("the app closed its output (it crashed or quit)");
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

nlohmann::json AppProcess::sendLine(const std::string& line) {
  std::string data = line + "\n";
  if (write(toApp_, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    throw std::runtime_error("the app does not read its input");
  // Sanitizer builds start slowly and long advances run many frames.
  return nlohmann::json::parse(readLine(120000));
}

nlohmann::json AppProcess::send(const nlohmann::json& command) { return sendLine(command.dump()); }

// Waits without a limit, unlike the destructor, so an app that ignores the end of its input blocks
// here.
int AppProcess::finish() {
  close(toApp_);
  toApp_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  finished_ = true;
  // Follows the shell's convention: exit code 3 stays 3, death by signal 11 becomes 139.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

void AppProcess::kill() {
  if (finished_) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  finished_ = true;
  exitCode_ = 128 + SIGKILL;
  if (toApp_ >= 0) close(toApp_);
  toApp_ = -1;
}

}  // namespace zv::testing
