// zorvana-server: the shared backend as a network service. Serves the link over WebSocket, the
// REST surface and event streams on one port, until SIGTERM or SIGINT.
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "server/server.h"

namespace {

constexpr std::string_view kUsage = R"(usage: zorvana-server --backend-dir DIR (--tls-cert FILE --tls-key FILE | --plain)
                      [--listen ADDR:PORT] [--store postgresql://...] [--config FILE]

  --listen ADDR:PORT   where to accept connections (default 127.0.0.1:8443; port 0 picks one)
  --backend-dir DIR    the backend's data folder (created when missing)
  --store ADDRESS      keep the tree, accounts and connections in this PostgreSQL database
                       (a libpq URI, e.g. postgresql:///zorvana?host=/run/postgresql), shared
                       with the other instances on it; default: SQLite in the data folder. Give
                       a password through PGPASSFILE or ~/.pgpass, not in the address
  --tls-cert FILE      PEM certificate chain; with --tls-key every connection is TLS
  --tls-key FILE       PEM private key
  --plain              serve in the clear (loopback tests, or behind a proxy that ends TLS)
  --config FILE        JSON settings: the options above as "listen", "backendDir", "store",
                       "tlsCert", "tlsKey", "plain", and the limits (see server/README.md); the command
                       line wins over the file
  --help               this text

Routes: /link (WebSocket), /auth/signUp, /auth/signIn, /db/<path>.json, /healthz, /metrics.
)";

// Each connection is a descriptor; the soft limit many systems start with (1024) would cap the
// server far below what it can carry.
void raiseOpenFileLimit() {
  rlimit limit{};
  // An unprivileged process may raise its soft limit up to the hard one: with 1024 soft and 4096
  // hard the limit becomes 4096. Nothing is done when the limits cannot be read or are already
  // equal.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Not derived from std::exception, so main can catch it apart and print the usage text with the
// message; exceptions from the settings file or the checks print their message alone.
struct Fail {
  std::string message;
};

zv::server::ServerSettings readSettings(const std::vector<std::string_view>& args) {
  zv::server::ServerSettings settings;
  // Files are applied in a pass of their own before the options, so the command line wins wherever
  // --config stands: in --listen A --config F, A still replaces the address from F. A --config at
  // the very end has no value here and is reported by the second pass.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--config") zv::server::applySettingsFile(std::string(args[i + 1]), settings);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Steps i onto the value, so the loop goes on after it; arg still names the option for the
    // error message.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw Fail{std::string(arg) + " needs a value"};
      return std::string(args[++i]);
    };
    if (arg == "--listen") {
      auto address = zv::server::parseListenAddress(value());
      if (!address) throw Fail{"--listen takes ADDR:PORT, e.g. 127.0.0.1:8443 or [::1]:8443"};
      settings.listen = *address;
    } else if (arg == "--backend-dir") {
      settings.backendDir = value();
    } else if (arg == "--store") {
      settings.store = value();
    } else if (arg == "--tls-cert") {
      settings.tlsCert = value();
    } else if (arg == "--tls-key") {
      settings.tlsKey = value();
    } else if (arg == "--plain") {
      settings.plain = true;
    } else if (arg == "--config") {
      // The file name still has to be consumed, or the next round would refuse it as an unknown
      // option.
      value();  // read above
    } else {
      throw Fail{"unknown option " + std::string(arg)};
    }
  }
  // Checked only once both sources are merged, since the file may give one setting and the command
  // line another that belongs with it.
  zv::server::checkSettings(settings);
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // Help is looked for before any parsing, so it is printed even beside options that would be
  // refused.
  for (auto a : args)
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
  zv::server::ServerSettings settings;
  try {
    settings = readSettings(args);
  } catch (const Fail& f) {
    std::cerr << "zorvana-server: " << f.message << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zorvana-server: " << e.what() << "\n";
    return 2;
  }
  raiseOpenFileLimit();

  // The signals are taken by this thread alone (sigwait below); the server's threads, started
  // after this, inherit the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the peer has closed then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    if (settings.plain && !zv::server::isLoopback(settings.listen.host))
      zv::server::logToStderr("zorvana-server: serving in the clear on " + settings.listen.host +
                              ": only behind a proxy that ends TLS");
    zv::server::Server server(settings, zv::server::logToStderr);
    server.start();
    int received = 0;
    // A signal that arrives while the server is still starting stays pending, as it is blocked,
    // and is taken here at once.
    sigwait(&stopSignals, &received);
    zv::server::logToStderr(std::string("zorvana-server: stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT"));
    server.stop();
  } catch (const std::exception& e) {
    zv::server::logToStderr(std::string("zorvana-server: fault: ") + e.what());
    return 1;
  }
  return 0;
}
