/*
 * Turns the command line into an AppOptions and holds the help text for the same options.
 * parseOptions walks the arguments once, left to right, and checks the backend settings only
 * afterwards, since they depend on each other. Bad input does not stop the walk: it adds a
 * sentence to errors, so one run can report several mistakes, and the caller has to read that list
 * before relying on the other fields.
 */
#include "platform/host/internal/options.h"

#include <charconv>
#include <string_view>

#include "platform/backend/internal/server_link.h"

namespace zv::host {

namespace {
template <class T>
bool parseNumber(std::string_view text, T& out) {
  // from_chars stops at the first character it cannot use, so "60x" yields 60 with p short of the
  // end and counts as a failure. The output may be written even then, so callers parse into a
  // local first.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && p == text.data() + text.size();
}
}  // namespace

AppOptions parseOptions(int argc, const char* const* argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view inlineValue;
    bool hasInline = false;
    // Splits at the first equals sign, so "--lang=tr" becomes "--lang" and "tr", and later equals
    // signs stay in the value.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    auto value = [&](std::string& out) {
      if (hasInline) {
        out = std::string(inlineValue);
        return true;
      }
      // Without an inline value the next argument is consumed by moving i, whatever it looks like.
      if (i + 1 >= argc) {
        o.errors.push_back(std::string(arg) + " needs a value");
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") o.headless = true;
    else if (arg == "--automation") o.automation = true;
    else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--data-dir") value(o.dataDir);
    else if (arg == "--lang") value(o.lang);
    else if (arg == "--clock") value(o.clock);
    else if (arg == "--backend") value(o.backend);
    else if (arg == "--backend-dir") value(o.backendDir);
    else if (arg == "--backend-ca") value(o.backendCa);
    else if (arg == "--seed") {
      std::uint64_t s = 0;
      // A missing value was already reported by value() and leaves v empty, so the second branch
      // does not report it twice.
      if (value(v) && parseNumber(v, s)) o.seed = s;
      else if (!v.empty()) o.errors.push_back("--seed takes a whole number, not \"" + v + "\"");
    } else if (arg == "--frame-rate") {
      int hz = 0;
      // Zero has to be refused because simulatedFrameSeconds() divides by this rate; the upper
      // limit of 1000 gives frames of 0.001 seconds.
      if (value(v) && parseNumber(v, hz) && hz > 0 && hz <= 1000) o.frameRate = hz;
      else if (!v.empty()) o.errors.push_back("--frame-rate takes a whole number from 1 to 1000, not \"" + v + "\"");
    } else {
      o.errors.push_back("unknown option " + std::string(arg));
    }
  }
  // Checked after the loop so that --backend and --backend-ca may come in either order.
  if (o.backend != "embedded") {
    std::string why;
    if (!backend::parseServerUrl(o.backend, why)) o.errors.push_back("--backend: " + why);
  }
  if (!o.backendCa.empty() && o.backend == "embedded")
    o.errors.push_back("--backend-ca is for a server: give --backend wss://HOST:PORT too");
  return o;
}

std::string optionsHelp() {
  return R"(Usage: zorvana [options]

Starts Zorvana on the hub scene "menu".

  --headless             no window (the software renderer draws only for screenshots)
  --automation           speak the automation protocol: JSON commands on standard input,
                         one JSON reply per line on standard output
  --data-dir DIR         everything kept on the device (default: $XDG_DATA_HOME/zorvana)
  --lang tr|en           the device language (default: from LANG / LC_ALL)
  --clock ISO-8601       start of the virtual device clock, e.g. 2026-12-23T17:30:00Z
                         (automation; default: the real time)
  --seed N               seed every random draw, so a run replays exactly
  --backend embedded|URL the backend: hosted in this process (default) or a server at
                         wss://HOST:PORT (ws://127.0.0.1:PORT on this machine only)
  --backend-ca FILE      trust the server certificate signed by this authority (PEM)
                         instead of the system's authorities
  --backend-dir DIR      where the embedded backend keeps its database
                         (default: inside the data folder)
  --frame-rate HZ        the simulated frame rate of `advance` (default 60)
  --help                 this text
)";
}

}  // namespace zv::host
