#include "server/server.h"

#include <ctime>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include "server/console/console.h"
#include "server/sessions.h"

namespace zv::server {

namespace {
namespace core = backend::core;

// How long a stop waits for WebSockets to finish their closing handshake before it cuts them.
constexpr auto kCloseGrace = std::chrono::seconds(3);
// After an accept fails (out of descriptors, say), a pause before the next try, so the listener
// does not spin while the condition lasts.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

// The core reports its contest closes in its diagnostic log; the count for /metrics is taken
// from there, as the core keeps no counter of its own.
bool isContestClose(std::string_view line) {
  return line.rfind("backend: contest ", 0) == 0 && line.find(" closed") != std::string_view::npos;
}

std::unique_ptr<net::ssl::context> makeTls(const ServerSettings& s) {
  if (s.tlsCert.empty()) return nullptr;
  auto tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
  tls->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                   net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use);
  tls->use_certificate_chain_file(s.tlsCert.string());
  tls->use_private_key_file(s.tlsKey.string(), net::ssl::context::pem);
  return tls;
}
}  // namespace

void logToStderr(std::string_view line) {
  static std::mutex mutex;
  const std::int64_t ms = wallClockMs();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  std::lock_guard lock(mutex);
  std::cerr << stamp << '.' << (ms % 1000 < 100 ? (ms % 1000 < 10 ? "00" : "0") : "") << ms % 1000 << "Z " << line
            << std::endl;
}

struct Server::Impl {
  Impl(ServerSettings settings, LogFn logFn)
      : cx(std::move(settings), std::move(logFn)), tls(makeTls(cx.settings)), acceptor(io), retry(io) {
    core::ServiceOptions options;
    options.dataDir = cx.settings.backendDir;
    if (cx.settings.minimumPasswordCost) options.passwordCost = core::PasswordCost::minimum();
    options.plausibility = cx.settings.plausibility;
    options.log = [this](std::string_view line) {
      if (isContestClose(line)) ++cx.metrics.contestCloses;
      cx.log(line);
    };
    cx.host = std::make_unique<core::EmbeddedHost>(std::move(options));
    cx.console = console::Console::create(cx);

    const net::ip::tcp::endpoint endpoint(net::ip::make_address(cx.settings.listen.host), cx.settings.listen.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(net::socket_base::max_listen_connections);
  }

  void accept() {
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, net::ip::tcp::socket socket) {
      if (cx.stopping) return;
      if (ec) {
        if (ec == net::error::operation_aborted) return;
        cx.log("zorvana-server: fault: accept failed: " + ec.message());
        retry.expires_after(kAcceptRetry);
        retry.async_wait([this](beast::error_code) {
          if (!cx.stopping) accept();
        });
        return;
      }
      admit(std::move(socket));
      accept();
    });
  }

  void admit(net::ip::tcp::socket socket) {
    beast::error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec) return;
    auto slot = cx.admission.admit(peer.address().to_string());
    if (!slot) return;  // over a connection limit: the socket closes as it goes out of scope
    socket.set_option(net::ip::tcp::no_delay(true), ec);
    if (tls) startHttp(cx, TlsStream(std::move(socket), *tls), std::move(slot));
    else startHttp(cx, PlainStream(std::move(socket)), std::move(slot));
  }

  // A handler that throws is a fault of one connection, never a reason to lose an I/O thread.
  void runIo() {
    for (;;) {
      try {
        io.run();
        return;
      } catch (const std::exception& e) {
        cx.log(std::string("zorvana-server: fault: ") + e.what());
      }
    }
  }

  // Members in order of construction; the backend (in cx) goes last, after every session that
  // holds one of its links has gone with the I/O context.
  Context cx;
  std::unique_ptr<net::ssl::context> tls;
  net::io_context io;
  net::ip::tcp::acceptor acceptor;
  net::steady_timer retry;
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
  std::vector<std::thread> threads;
  std::mutex stopMutex;
  bool started = false, stopped = false;
};

Server::Server(ServerSettings settings, LogFn log) : impl_(std::make_unique<Impl>(std::move(settings), std::move(log))) {}

Server::~Server() { stop(); }

void Server::start() {
  std::lock_guard lock(impl_->stopMutex);
  if (impl_->started || impl_->stopped) return;
  impl_->started = true;
  impl_->work.emplace(impl_->io.get_executor());
  impl_->accept();
  for (int i = 0; i < impl_->cx.settings.threads; ++i) impl_->threads.emplace_back([this] { impl_->runIo(); });
  const auto& s = impl_->cx.settings;
  impl_->cx.log("zorvana-server: started on " + s.listen.host + ":" + std::to_string(port()) +
                (impl_->tls ? " (TLS)" : " (plain)") + ", backend folder " + s.backendDir.string());
}

std::uint16_t Server::port() const {
  beast::error_code ec;
  return impl_->acceptor.local_endpoint(ec).port();
}

void Server::stop() {
  std::lock_guard lock(impl_->stopMutex);
  if (impl_->stopped) return;
  impl_->stopped = true;
  Impl& m = *impl_;
  m.cx.stopping = true;
  if (m.started) {
    net::post(m.io, [&m] {
      beast::error_code ignored;
      m.acceptor.close(ignored);
      m.retry.cancel();
    });
    m.cx.sessions.shutdownAll();
    const auto deadline = std::chrono::steady_clock::now() + kCloseGrace;
    while (m.cx.sessions.size() > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m.work.reset();
    m.io.stop();
    for (auto& t : m.threads) t.join();
    m.threads.clear();
  }
  // Every link is closed by now; this carries out what they queued (their on-disconnect writes
  // among it), ends whatever is left and closes the database.
  m.cx.host->shutdown();
  m.cx.log("zorvana-server: stopped");
}

}  // namespace zv::server
