// The command line of the zorvana executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv::host {

struct AppOptions {
  bool headless = false;
  bool automation = false;
  bool help = false;
  std::string dataDir;     // empty: the XDG default
  std::string lang;        // empty: from the environment
  std::string clock;       // empty: the real time; else the virtual clock's start (automation)
  std::optional<std::uint64_t> seed;
  std::string backend = "embedded";
  std::string backendDir;  // empty: inside the data folder
  std::string backendCa;   // a server's private certificate authority (PEM); empty: the system's
  int frameRate = 60;      // the simulated frame rate of `advance`
  std::vector<std::string> errors;  // one sentence per bad option
};

AppOptions parseOptions(int argc, const char* const* argv);
std::string optionsHelp();

}  // namespace zv::host
