// Opening an address with the system: web pages, the store page, "mailto:" links. Every address is
// logged ("open url: …") and recorded in order, so automation can see what a tap would have opened;
// a desktop session also hands it to xdg-open.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/internal/environment.h"

namespace zv::sys {

class UrlOpener {
 public:
  // No launcher: addresses are only logged and recorded (headless runs, tests).
  UrlOpener() = default;
  // Addresses also go to `launcher`, run with the address as its only argument.
  explicit UrlOpener(std::filesystem::path launcher) : launcher_(std::move(launcher)) {}

  // xdg-open when it is on PATH, a display is present ($DISPLAY or $WAYLAND_DISPLAY) and the run is
  // not headless; otherwise no launcher.
  static UrlOpener forDesktop(bool headless, const Environment& env);

  void open(std::string_view url);

  const std::vector<std::string>& opened() const { return opened_; }
  const std::filesystem::path& launcher() const { return launcher_; }

 private:
  std::filesystem::path launcher_;
  std::vector<std::string> opened_;
};

// The first executable called `name` in the ':'-separated `path` list; empty when there is none.
std::filesystem::path findOnPath(std::string_view name, std::string_view path);

// Starts `program` with `args` detached from this process: no shell sees the arguments, the
// program cannot write into our standard output (the automation replies), and no zombie is left
// behind. Returns false, with the errno in `error`, when it could not be started.
bool spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   int* error = nullptr);

}  // namespace zv::sys
