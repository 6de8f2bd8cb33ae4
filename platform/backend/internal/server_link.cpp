/*
 * Carries the client's requests to a backend server over one WebSocket per link, with or without
 * TLS, and brings replies and pushes back. A link posts its work to its session's strand on a
 * single network thread; the session numbers each request, queues its text, writes one frame at a
 * time and matches replies by number. Links of one connection share the retry timing and the
 * on-disconnect requests to repeat after a resume. A failed link answers its waiting requests with
 * a connection-lost error, and its owner must close it before mayConnect() allows another.
 */
#include "platform/backend/internal/server_link.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/backend/internal/client_errors.h"
#include "platform/engine/internal/log.h"

namespace zv::backend {

using core::Json;

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Strand = net::strand<net::io_context::executor_type>;
using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Apart from the two literal spellings, the host must parse as an address, such as 127.0.0.1.
// Names are not looked up, so a name that merely resolves to this machine does not count.
bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  boost::system::error_code ec;
  auto address = net::ip::make_address(std::string(host), ec);
  return !ec && address.is_loopback();
}

bool isAddress(const std::string& host) {
  boost::system::error_code ec;
  net::ip::make_address(host, ec);
  return !ec;
}

// Requests that start a different session: what the old one registered to run at its end is
// not the new one's to register again.
bool changesSession(std::string_view op) {
  return op == "auth.signIn" || op == "auth.create" || op == "auth.signOut" || op == "auth.delete";
}

// Has the shape of a refused reply from the server, so reply handlers need no separate path for a
// dead link.
Json connectionLost() { return {{"ok", false}, {"error", std::string(errors::kConnectionLost)}}; }

}  // namespace

std::optional<ServerAddress> parseServerUrl(std::string_view url, std::string& error) {
  ServerAddress out;
  std::string_view rest;
  if (url.rfind("wss://", 0) == 0) {
    rest = url.substr(6);
  } else if (url.rfind("ws://", 0) == 0) {
    out.tls = false;
    rest = url.substr(5);
  } else {
    error = "the backend address must begin with wss:// (or ws:// on this machine): " + std::string(url);
    return std::nullopt;
  }
  const auto slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  // A lone trailing slash leaves the target at its default.
  if (slash != std::string_view::npos && rest.size() > slash + 1) out.target = std::string(rest.substr(slash));
  std::string_view port;
  // Brackets set an IPv6 address apart from its port: [::1]:8080 gives host ::1 and port 8080.
  // Without them the last colon is taken as the start of the port.
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) {
      error = "the backend address has an unclosed [: " + std::string(url);
      return std::nullopt;
    }
    out.host = std::string(authority.substr(1, close - 1));
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') {
        error = "the backend address has something after ]: " + std::string(url);
        return std::nullopt;
      }
      port = authority.substr(close + 2);
    }
  } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    out.host = std::string(authority.substr(0, colon));
    port = authority.substr(colon + 1);
  } else {
    out.host = std::string(authority);
  }
  if (out.host.empty()) {
    error = "the backend address names no host: " + std::string(url);
    return std::nullopt;
  }
  if (port.empty()) port = out.tls ? "443" : "80";
  const bool digits = std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The order matters: the digit and length checks come first, so stoi gets at most five digits
  // and can neither throw nor overflow.
  if (!digits || port.size() > 5 || std::stoi(std::string(port)) > 65535 || std::stoi(std::string(port)) == 0) {
    error = "the backend address has a bad port: " + std::string(url);
    return std::nullopt;
  }
  out.port = std::string(port);
  if (!out.tls && !isLoopbackHost(out.host)) {
    error = "ws:// carries passwords in the clear, so it is for this machine only; use wss:// for " + out.host;
    return std::nullopt;
  }
  return out;
}

// Doubles the wait with each failure in a row up to longestRetry, then picks a point in its upper
// half, so that many clients do not return at the same moment. With firstRetry 1000 ms,
// longestRetry 30000 ms, 4 failures and jitter 0.5: 1000 * 8 = 8000, times 0.75 gives 6000 ms. The
// clamp on the exponent treats 0 failures like 1.
std::chrono::milliseconds retryDelay(int failures, double jitter, const ServerLinkOptions& options) {
  const double first = static_cast<double>(options.firstRetry.count());
  const double longest = static_cast<double>(options.longestRetry.count());
  const double doubled = first * std::pow(2.0, std::clamp(failures - 1, 0, 30));
  const double capped = std::min(doubled, longest);
  const double scaled = capped * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0));
  return std::chrono::milliseconds(static_cast<std::int64_t>(scaled));
}

// What the links of one server share: the network thread, TLS settings, the retry state and the
// on-disconnect actions of the signed-in session.
struct ServerConnection::Shared {
  explicit Shared(ServerLinkOptions o) : options(std::move(o)) {
    if (!options.log) options.log = [](std::string_view line) { log::warn(line); };
    tls.set_verify_mode(ssl::verify_peer);
    boost::system::error_code ec;
    if (options.caFile.empty()) tls.set_default_verify_paths(ec);
    else tls.load_verify_file(options.caFile.string(), ec);
    if (ec)
      throw std::runtime_error("the backend's certificate authority " + options.caFile.string() +
                               " could not be read: " + ec.message());
  }

  // Clearing lastError lets the same failure be logged again if it returns after a working
  // connection.
  void linkOpened() {
    std::lock_guard lock(mutex);
    failures = 0;
    connectedLinks++;
    lastError.clear();
  }

  // Counts the failure, sets the earliest next attempt and holds back new links until the dead one
  // is closed. A reason is logged once while it keeps repeating. The log function runs with the
  // mutex held, so it must not call mayConnect() or connected().
  void linkFailed(const std::string& why, bool wasOpen) {
    std::lock_guard lock(mutex);
    if (wasOpen) connectedLinks--;
    ++failures;
    ++deadLinksHeld;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    retryAt = Clock::now() + retryDelay(failures, unit(random), options);
    if (why != lastError) options.log("backend: the connection to the server failed: " + why);
    lastError = why;
  }

  // Keeps one request per path: a later one replaces the earlier and goes to the end of the list.
  void rememberOnDisconnect(const Json& request) {
    std::lock_guard lock(mutex);
    const std::string path = request.value("path", "");
    std::erase_if(onDisconnect, [&](const Json& r) { return r.value("path", "") == path; });
    onDisconnect.push_back(request);
  }

  void forgetOnDisconnect() {
    std::lock_guard lock(mutex);
    onDisconnect.clear();
  }

  // Returns a copy, so the caller can walk it without holding the mutex.
  std::vector<Json> onDisconnectActions() {
    std::lock_guard lock(mutex);
    return onDisconnect;
  }

  ServerLinkOptions options;
  net::io_context io;
  // Keeps io.run() from returning while no link has work; the destructor of ServerConnection lets
  // go of it.
  net::executor_work_guard<net::io_context::executor_type> work{io.get_executor()};
  ssl::context tls{ssl::context::tls_client};
  std::thread thread;

  mutable std::mutex mutex;
  int failures = 0;
  int deadLinksHeld = 0;  // failed links whose client has not closed them yet
  int connectedLinks = 0;
  Clock::time_point retryAt{};
  std::mt19937 random{std::random_device{}()};
  std::string lastError;
  std::vector<Json> onDisconnect;  // db.onDisconnect requests acknowledged in this session
};

namespace {

// One WebSocket. Everything but the handler switch runs on the session's strand.
class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(ServerConnection::Shared& shared) : shared_(shared), strand_(net::make_strand(shared.io)) {}
  virtual ~Session() = default;

  // Starts connecting, on the strand.
  void begin() {
    // Not done in the constructor, because shared_from_this() needs a shared_ptr that already owns
    // the session.
    net::post(strand_, [self = shared_from_this()] { self->connect(); });
  }

  // May be called before the connection is up: the request then waits in outgoing_ until opened()
  // starts the writing. Requests sent from one thread keep their order through the strand.
  void send(Json request, core::Link::ReplyHandler onReply) {
    net::post(strand_, [self = shared_from_this(), r = std::move(request), h = std::move(onReply)]() mutable {
      self->enqueueRequest(std::move(r), std::move(h));
    });
  }

  // The owner lets go: no handler runs once this returns; what was sent still goes out.
  void close() {
    {
      // Handlers run under this mutex, so taking it waits for one in progress to end. A handler
      // must therefore not close its own link: the mutex is not recursive.
      std::lock_guard lock(deliveryMutex_);
      handlersOff_ = true;
    }
    {
      std::lock_guard lock(shared_.mutex);
      ownerClosed_ = true;
      // Gives back the hold that fail() placed on new connections; clearing reportedDead_ keeps it
      // from being given back twice.
      if (reportedDead_) --shared_.deadLinksHeld;
      reportedDead_ = false;
    }
    net::post(strand_, [self = shared_from_this()] { self->closeWhenSent(); });
  }

  void setPushHandler(core::Link::PushHandler onPush) {
    std::lock_guard lock(deliveryMutex_);
    onPush_ = std::move(onPush);
  }

 protected:
  virtual void connect() = 0;
  virtual void writeFront() = 0;
  virtual void readNext() = 0;
  virtual void closeSocket() = 0;
  virtual void closeHandshake() = 0;

  void opened() {
    open_ = true;
    shared_.linkOpened();
    readNext();
    writeNext();
  }

  // Ends the session once. Closing the socket makes pending operations finish with errors that
  // come back here, and dead_ turns those calls away, so the first reason is the one reported.
  void fail(const std::string& why) {
    if (dead_) return;
    dead_ = true;
    const bool wasOpen = open_;
    open_ = false;
    bool report = false;
    {
      std::lock_guard lock(shared_.mutex);
      // Decided under the mutex that close() also takes: either the owner closed first and this
      // end is not counted as a failure, or close() sees reportedDead_ and releases the hold.
      report = reportedDead_ = !ownerClosed_;
      if (!report && wasOpen) shared_.connectedLinks--;
    }
    if (report) shared_.linkFailed(why, wasOpen);
    // Taken out of the member first, so the session's own map is already empty when the handlers
    // run.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    outgoing_.clear();
    for (auto& [id, w] : waiting) deliver(w.onReply, connectionLost());
    closeSocket();
  }

  // Handles one frame on the strand: a push goes to the push handler, a reply to the request whose
  // number it carries. Frames that are not JSON objects and replies to unknown numbers are
  // dropped.
  void received(std::string_view frame) {
    Json message = Json::parse(frame, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return;
    if (message.contains("push")) {
      std::lock_guard lock(deliveryMutex_);
      // A push that arrives while no handler is set is lost, not kept for later.
      if (!handlersOff_ && onPush_) onPush_(std::move(message));
      return;
    }
    auto id = message.find("id");
    if (id == message.end() || !id->is_number_integer()) {
      shared_.options.log("backend: the server refused a request it could not read: " + message.value("error", ""));
      return;
    }
    auto it = waiting_.find(id->get<std::int64_t>());
    if (it == waiting_.end()) return;
    Waiting w = std::move(it->second);
    waiting_.erase(it);
    message.erase("id");
    const bool ok = message.value("ok", false);
    // Remembered only once the server has accepted it, so a refused request is not repeated after
    // a reconnect.
    if (ok && w.onDisconnect) shared_.rememberOnDisconnect(*w.onDisconnect);
    // Refused by the server, the old session is over and its actions go with it. A connection lost
    // during the resume is answered by fail() instead, so the actions stay for the next attempt.
    if (!ok && w.resume) shared_.forgetOnDisconnect();
    deliver(w.onReply, std::move(message));
  }

  void wrote() {
    writing_ = false;
    outgoing_.pop_front();
    if (closing_ && outgoing_.empty()) closeHandshake();
    else writeNext();
  }

  bool isDead() const { return dead_; }
  std::deque<std::string>& outgoing() { return outgoing_; }
  ServerConnection::Shared& shared() { return shared_; }
  Strand& strand() { return strand_; }

 private:
  struct Waiting {
    core::Link::ReplyHandler onReply;
    std::optional<Json> onDisconnect;  // the request, for a db.onDisconnect
    bool resume = false;
  };

  void deliver(const core::Link::ReplyHandler& onReply, Json reply) {
    if (!onReply) return;
    std::lock_guard lock(deliveryMutex_);
    if (!handlersOff_) onReply(std::move(reply));
  }

  void enqueueRequest(Json request, core::Link::ReplyHandler onReply) {
    if (dead_ || closing_) {
      deliver(onReply, connectionLost());
      return;
    }
    const std::string op = request.value("op", "");
    // Done at sending, without waiting for the reply, so an action accepted later in the new
    // session is not wiped.
    if (changesSession(op)) shared_.forgetOnDisconnect();
    Waiting w{std::move(onReply), std::nullopt, op == "auth.resume"};
    // Copied before push() adds the wire number, so that a repeat after a resume gets a number of
    // its own. Repeats are pushed with an empty Waiting: their replies reach no handler and are
    // not remembered a second time.
    if (op == "db.onDisconnect") w.onDisconnect = request;
    push(std::move(request), std::move(w));
    // The backend carried out the old connection's on-disconnect actions when it ended: the
    // session, once resumed, registers them again.
    if (op == "auth.resume")
      for (Json again : shared_.onDisconnectActions()) push(std::move(again), Waiting{});
  }

  void push(Json request, Waiting w) {
    // Over the wire "id" names the request, so a listener's number travels as "listener".
    const std::string op = request.value("op", "");
    if (op == "db.listen" || op == "db.unlisten") {
      // With 7 as the listener's number and 3 as the next request number, {op: db.listen, id: 7}
      // goes out as {op: db.listen, listener: 7, id: 3}.
      if (auto listener = request.find("id"); listener != request.end()) {
        request["listener"] = *listener;
        request.erase("id");
      }
    }
    const std::int64_t id = ++nextId_;
    request["id"] = id;
    waiting_.emplace(id, std::move(w));
    // Text that is not valid UTF-8 gets replacement characters; by default dump() would throw
    // here, on the network thread.
    outgoing_.push_back(request.dump(-1, ' ', false, Json::error_handler_t::replace));
    writeNext();
  }

  void writeNext() {
    // A WebSocket stream allows one write at a time. wrote() calls this again after each frame, so
    // the queue drains in order.
    if (!open_ || writing_ || outgoing_.empty()) return;
    writing_ = true;
    writeFront();
  }

  // Refuses further requests, then ends the connection after the queued frames. If a write is
  // running or frames remain, wrote() starts the closing handshake after the last one.
  void closeWhenSent() {
    closing_ = true;
    if (dead_) return;
    if (!open_) {
      // Still connecting: nothing has reached the server, so there is nothing to carry out.
      dead_ = true;
      closeSocket();
      return;
    }
    if (!writing_ && outgoing_.empty()) closeHandshake();
  }

  ServerConnection::Shared& shared_;
  Strand strand_;
  std::mutex deliveryMutex_;
  bool handlersOff_ = false;
  core::Link::PushHandler onPush_;
  bool ownerClosed_ = false, reportedDead_ = false;  // guarded by shared_.mutex
  // Touched on the strand alone, hence no lock.
  bool open_ = false, writing_ = false, dead_ = false, closing_ = false;
  std::int64_t nextId_ = 0;
  std::map<std::int64_t, Waiting> waiting_;
  std::deque<std::string> outgoing_;
};

// Runs the same session over a plain or a TLS stream. The stages follow one another through
// callbacks: look up the host, connect, TLS handshake if needed, WebSocket upgrade, then opened().
// Each looks at isDead() or goes through fail(), since the owner may close the link between two
// stages.
template <class Ws>
class SessionOver final : public Session {
 public:
  static constexpr bool kTls = std::is_same_v<Ws, TlsWs>;

  // The socket's handlers run on the session's strand, as everything else of the session does.
  explicit SessionOver(ServerConnection::Shared& shared)
      : Session(shared), resolver_(strand()), ws_(make(shared, strand())) {}

  void connect() override {
    const auto& a = shared().options.address;
    resolver_.async_resolve(a.host, a.port, [self = me()](beast::error_code ec, tcp::resolver::results_type found) {
      if (ec) return self->fail("cannot find " + self->shared().options.address.host + ": " + ec.message());
      if (self->isDead()) return;
      auto& tcpStream = beast::get_lowest_layer(self->ws_);
      // Set once for both the TCP connection and the TLS handshake, which share this time;
      // upgrade() lifts it. The host lookup before it is not covered.
      tcpStream.expires_after(self->shared().options.connectTimeout);
      tcpStream.async_connect(found, [self](beast::error_code ec, const tcp::endpoint&) { self->onConnect(ec); });
    });
  }

 private:
  static Ws make(ServerConnection::Shared& shared, const Strand& strand) {
    if constexpr (kTls) return Ws(strand, shared.tls);
    else return Ws(strand);
  }

  // Captured by each handler, this pointer keeps the session alive until its last pending
  // operation has ended, even after the link is gone.
  std::shared_ptr<SessionOver> me() { return std::static_pointer_cast<SessionOver>(shared_from_this()); }

  void onConnect(beast::error_code ec) {
    if (ec) return fail("cannot connect: " + ec.message());
    if (isDead()) return;
    if constexpr (kTls) {
      const std::string& host = shared().options.address.host;
      SSL* ssl = ws_.next_layer().native_handle();
      X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
      // The certificate must name the host asked for, by address or by name.
      if (isAddress(host)) {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
      } else {
        // Tells the server which name is wanted, so it can choose its certificate. This extension
        // carries names, not addresses, so the branch above leaves it out.
        SSL_set_tlsext_host_name(ssl, host.c_str());
        // Accepts *.example.com in a certificate but not a partial form such as f*.example.com.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
      }
      ws_.next_layer().async_handshake(ssl::stream_base::client, [self = me()](beast::error_code ec) {
        if (ec) return self->fail("TLS: " + ec.message());
        self->upgrade();
      });
    } else {
      upgrade();
    }
  }

  void upgrade() {
    if (isDead()) return;
    beast::get_lowest_layer(ws_).expires_never();  // the WebSocket's own timeouts take over
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = shared().options.connectTimeout;
    timeouts.idle_timeout = shared().options.silenceTimeout;
    // Pings go out when the connection is idle, so a quiet but living server answers and stays
    // connected; one that does not answer runs into silenceTimeout and the read fails.
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    // 64 MiB. A longer message fails the read and so ends the session.
    ws_.read_message_max(64u << 20);
    const auto& a = shared().options.address;
    const bool defaultPort = a.port == (kTls ? "443" : "80");
    // The port is left out when it is the scheme's default, and an IPv6 address gets its brackets
    // back: ::1 with port 8080 becomes [::1]:8080.
    const std::string hostHeader =
        (a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host) + (defaultPort ? "" : ":" + a.port);
    ws_.async_handshake(hostHeader, a.target, [self = me()](beast::error_code ec) {
      if (ec) return self->fail("WebSocket upgrade: " + ec.message());
      if (self->isDead()) return;
      self->ws_.text(true);
      self->opened();
    });
  }

  void readNext() override {
    ws_.async_read(buffer_, [self = me()](beast::error_code ec, std::size_t) {
      if (ec) return self->fail(ec == websocket::error::closed ? "the server closed the connection" : ec.message());
      const std::string frame = beast::buffers_to_string(self->buffer_.data());
      // The buffer is emptied before the next read, which would otherwise append its frame to this
      // one.
      self->buffer_.consume(self->buffer_.size());
      self->received(frame);
      if (!self->isDead()) self->readNext();
    });
  }

  void writeFront() override {
    ws_.async_write(net::buffer(outgoing().front()), [self = me()](beast::error_code ec, std::size_t) {
      if (ec) return self->fail(ec.message());
      self->wrote();
    });
  }

  // Reached only after the owner has closed the link, so fail() lowers the count of open links but
  // records no failure and sets no retry delay.
  void closeHandshake() override {
    ws_.async_close(websocket::close_code::normal, [self = me()](beast::error_code) {
      self->fail("closed");  // no one listens any more; this only ends the socket
    });
  }

  // Serves at any stage: it stops a host lookup still under way and cancels pending socket
  // operations. Errors are ignored, as the socket may never have been connected.
  void closeSocket() override {
    beast::error_code ignored;
    resolver_.cancel();
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  tcp::resolver resolver_;
  Ws ws_;
  beast::flat_buffer buffer_;
};

class ServerLink final : public core::Link {
 public:
  explicit ServerLink(std::shared_ptr<ServerConnection::Shared> shared) : shared_(std::move(shared)) {
    if (shared_->options.address.tls) session_ = std::make_shared<SessionOver<TlsWs>>(*shared_);
    else session_ = std::make_shared<SessionOver<PlainWs>>(*shared_);
  }
  ~ServerLink() override { close(); }

  void start() { session_->begin(); }

  void send(Json request, ReplyHandler onReply) override { session_->send(std::move(request), std::move(onReply)); }
  void setPushHandler(PushHandler onPush) override { session_->setPushHandler(std::move(onPush)); }
  void close() override {
    if (closed_) return;
    closed_ = true;
    session_->close();
  }

 private:
  std::shared_ptr<ServerConnection::Shared> shared_;  // outlives the session's last handler
  std::shared_ptr<Session> session_;
  bool closed_ = false;
};

}  // namespace

ServerConnection::ServerConnection(ServerLinkOptions options) : shared_(std::make_shared<Shared>(std::move(options))) {
  // The thread gets a plain pointer; the destructor joins it before letting go of shared_, so the
  // pointer stays valid while the thread runs.
  shared_->thread = std::thread([s = shared_.get()] { s->io.run(); });
}

// Without the work guard io.run() returns once nothing is pending. A link still open keeps a read
// pending and so uses up the whole second; close the links first.
ServerConnection::~ServerConnection() {
  shared_->work.reset();
  // Links closed just now are finishing their closing handshakes; a server that does not answer
  // is not waited for long.
  const auto until = Clock::now() + std::chrono::seconds(1);
  while (!shared_->io.stopped() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  shared_->io.stop();
  shared_->thread.join();
}

// Returns the link before it is connected; a failure shows up later, through its replies. The
// factory does not check mayConnect(), which is left to the caller.
LinkFactory ServerConnection::linkFactory() {
  return [shared = shared_]() -> std::unique_ptr<core::Link> {
    auto link = std::make_unique<ServerLink>(shared);
    link->start();
    return link;
  };
}

bool ServerConnection::mayConnect() const {
  std::lock_guard lock(shared_->mutex);
  // retryAt starts at the clock's epoch, so the first attempt needs no wait.
  return shared_->deadLinksHeld == 0 && Clock::now() >= shared_->retryAt;
}

bool ServerConnection::connected() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->connectedLinks > 0;
}

}  // namespace zv::backend
