// A connection's HTTP side: TLS handshake, requests read with size and time limits, and the
// routes: /link (WebSocket), /healthz, /metrics, /auth/signUp, /auth/signIn and /db/<path>.json.
#include <unistd.h>

#include <array>
#include <fstream>

#include "common/bounded_json.h"
#include "server/console/console_routes.h"
#include "server/path_guard.h"
#include "server/sessions.h"

namespace zv::server {

namespace {
constexpr std::size_t kHeaderLimit = 16 * 1024;
// How long one failed write keeps /healthz unhealthy: a fault at 50000 ms still counts at 59999
// and no longer at 60000.
constexpr std::int64_t kStorageFaultMemoryMs = 10000;
// After a response that ends the connection, how long and how much of what the client still sends
// is read and dropped before the socket closes.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kMostLingerBytes = 16 << 20;

// Serves one connection as a loop: read() takes a request, onRead() moves it into request_,
// route() picks a handler, and the answer goes through send(), which starts the next read() or
// closes. Nothing reads while a request is being answered, so request_ and started_ belong to one
// request at a time. The handlers of pending operations own the object, each through a shared_ptr.
// A WebSocket, an event stream or a console stream takes stream_ and slot_ away, after which the
// session must not touch either.
template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(Context& cx, Stream stream, std::unique_ptr<Admission::Slot> slot)
      : cx_(cx), stream_(std::move(stream)), slot_(std::move(slot)) {}

  void start() {
    // if constexpr drops the handshake for a plain stream, which has no async_handshake to compile
    // against. The TLS handshake and the first request each get a full handshakeTimeoutMs, as
    // read() sets the deadline anew.
    if constexpr (kIsTls<Stream>) {
      beast::get_lowest_layer(stream_).expires_after(std::chrono::milliseconds(cx_.settings.handshakeTimeoutMs));
      stream_.async_handshake(net::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) {
          closeStream(self->stream_);
          return;
        }
        self->read();
      });
    } else {
      read();
    }
  }

 private:
  void read() {
    // A parser handles a single message, so each request gets a new one. buffer_ stays: it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(cx_.settings.maxMessageBytes);
    // The first request must come soon after connecting; later ones may wait as long as a
    // kept-alive connection is allowed to sit idle.
    beast::get_lowest_layer(stream_).expires_after(
        std::chrono::milliseconds(first_ ? cx_.settings.handshakeTimeoutMs : cx_.settings.idleTimeoutMs));
    first_ = false;
    // One read takes headers and body together, so the deadline covers the whole request, not just
    // the wait for its first byte.
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::onRead, this->shared_from_this()));
  }

  void onRead(beast::error_code ec, std::size_t) {
    // The rest of the body is still on its way and would be taken for a new request, so the
    // connection can't be kept: keepAlive is false and send() ends in lingerAndClose().
    if (ec == http::error::body_limit) {
      respondError(http::status::payload_too_large, "Bad request: the body is larger than the limit", false);
      return;
    }
    // A timeout, a client that has closed, oversized headers and malformed HTTP all end here, with
    // no answer.
    if (ec) {
      closeStream(stream_);
      return;
    }
    request_ = parser_->release();
    parser_.reset();
    // The read's deadline would otherwise go on counting and could fail the response write after
    // slow backend work.
    beast::get_lowest_layer(stream_).expires_never();
    // The clock starts once the body is in, so the recorded latency leaves out the client's upload
    // time.
    started_ = std::chrono::steady_clock::now();
    route();
  }

  void route() {
    const std::string_view target(request_.target().data(), request_.target().size());
    const std::string_view path = target.substr(0, target.find('?'));
    const auto method = request_.method();
    if (websocket::is_upgrade(request_)) {
      if (path != "/link") return respondError(http::status::not_found, "Bad request: WebSockets are served at /link");
      startWebSocket(cx_, std::move(stream_), std::move(request_), std::move(slot_));
      return;
    }
    if (path == "/link") return respondError(http::status::upgrade_required, "Bad request: /link is a WebSocket");
    if (path == "/healthz" && method == http::verb::get) return health();
    if (path == "/metrics" && method == http::verb::get) return respond(http::status::ok, cx_.metrics.render(), "text/plain; version=0.0.4");
    if (path == "/auth/signUp" || path == "/auth/signIn") {
      if (method != http::verb::post) return respondError(http::status::method_not_allowed, "Bad request: use POST");
      return auth(path == "/auth/signIn");
    }
    if (path.substr(0, 4) == "/db/") return database(target);
    if (console::isConsoleTarget(path)) return consoleRequest();
    respondError(http::status::not_found, "Bad request: no such address");
  }

  // --- Accounts ---

  void auth(bool signIn) {
    auto body = parseBody();
    if (!body) return;
    // A body that is not an object, such as [1], contains no key, so both pointers stay null and
    // the check below refuses it. The pointers reach into body and end with this function.
    const Json* email = body->contains("email") ? &(*body)["email"] : nullptr;
    const Json* password = body->contains("password") ? &(*body)["password"] : nullptr;
    if (!email || !email->is_string() || !password || !password->is_string())
      return respondError(http::status::bad_request, "Bad request: the body must be {\"email\": text, \"password\": text}");
    // Copied out because the reply handler may run after body is gone, and a failure must be
    // counted under the same pair that was checked.
    std::string address = slot_->address(), account = email->get<std::string>();
    if (signIn && cx_.signInBlocked(address, account)) return respondError(http::status::too_many_requests, kTooManyAttempts);
    Json request = {{"op", signIn ? "auth.signIn" : "auth.create"}, {"email", *email}, {"password", *password}};
    runOnFreshConnection(cx_, stream_.get_executor(), {std::move(request)},
                         [self = this->shared_from_this(), signIn, address, account](Json reply, ReadPtr, std::size_t) {
                           if (!reply.value("ok", false)) {
                             if (signIn) self->cx_.signInFailed(address, account);
                             return self->respondBackendError(reply);
                           }
                           const Json& v = reply["value"];
                           self->respondJson(http::status::ok, Json{{"uid", v.value("uid", "")}, {"token", v.value("token", "")}}.dump());
                         });
  }

  // --- The tree ---

  void database(std::string_view target) {
    auto parsed = parseDbTarget(target);
    if (auto* why = std::get_if<std::string>(&parsed)) return respondError(http::status::bad_request, *why);
    DbTarget db = std::get<DbTarget>(std::move(parsed));
    std::optional<std::string> token;
    // No header means a request without a user; a header in another form is refused rather than
    // treated as if it were absent.
    if (auto auth = request_.find(http::field::authorization); auth != request_.end()) {
      token = bearerToken(std::string_view(auth->value().data(), auth->value().size()));
      if (!token) return respondError(http::status::unauthorized, "Bad request: use \"Authorization: Bearer TOKEN\"");
    }
    // Placed ahead of the switch so that event streams, which leave this function early, pass the
    // same limit.
    if (token && cx_.signInBlocked(slot_->address(), "")) return respondError(http::status::too_many_requests, kTooManyAttempts);

    Json op;
    OrderedJson echo;  // what a write answers with: the value as written
    switch (request_.method()) {
      case http::verb::get: {
        auto accept = request_[http::field::accept];
        if (std::string_view(accept.data(), accept.size()).find("text/event-stream") != std::string_view::npos) {
          // The stream bypasses respond(), so its request is counted here, up to the hand-over and
          // not for the stream's lifetime.
          cx_.metrics.observeRequest(std::chrono::steady_clock::now() - started_);
          startEventStream(cx_, std::move(stream_), std::move(request_), std::move(db), std::move(token), std::move(slot_));
          return;
        }
        op = {{"op", "db.get"}, {"path", db.path}};
        if (!db.query.is_null()) op["query"] = db.query;
        break;
      }
      case http::verb::put:
      case http::verb::patch: {
        if (!db.query.is_null()) return respondError(http::status::bad_request, "Bad request: writes take no query");
        auto body = parseBody();
        if (!body) return;
        // A second parse, into the type that keeps the client's key order, for the answer. It
        // comes after parseBody() so that only text within the limits gets this far; body itself
        // is moved into op below.
        echo = OrderedJson::parse(request_.body(), nullptr, false);
        if (request_.method() == http::verb::put) {
          op = {{"op", "db.set"}, {"path", db.path}, {"value", std::move(*body)}};
        } else {
          if (!body->is_object() || body->empty())
            return respondError(http::status::bad_request, "Bad request: PATCH takes an object of children");
          // A child key may itself be a path, so each gets the check the address got: "a/b"
          // passes, "a//b" is refused.
          for (auto& [key, value] : body->items())
            if (auto why = refusePath(key)) return respondError(http::status::bad_request, *why);
          op = {{"op", "db.update"}, {"path", db.path}, {"children", std::move(*body)}};
        }
        break;
      }
      case http::verb::delete_:
        if (!db.query.is_null()) return respondError(http::status::bad_request, "Bad request: writes take no query");
        op = {{"op", "db.set"}, {"path", db.path}, {"value", nullptr}};
        echo = nullptr;
        break;
      default:
        return respondError(http::status::method_not_allowed, "Bad request: use GET, PUT, PATCH or DELETE");
    }
    std::vector<Json> requests;
    // The resume goes first so that the operation runs as the token's user. With a token, index 0
    // in the handler is the resume and 1 the operation; without one, the operation is 0.
    if (token) requests.push_back({{"op", "auth.resume"}, {"token", *token}});
    requests.push_back(std::move(op));
    const bool isRead = request_.method() == http::verb::get;
    runOnFreshConnection(cx_, stream_.get_executor(), std::move(requests),
                         [self = this->shared_from_this(), resumed = token.has_value(), isRead,
                          echo = std::move(echo)](Json reply, ReadPtr read, std::size_t index) {
                           if (!reply.value("ok", false)) {
                             // Only a failed resume counts against the address; an operation
                             // refused after a good resume does not.
                             if (resumed && index == 0) self->cx_.signInFailed(self->slot_->address(), "");
                             return self->respondBackendError(reply);
                           }
                           if (!isRead) return self->respondJson(http::status::ok, echo.dump());
                           self->respondJson(http::status::ok, read ? read->text(backend::core::SharedRead::Form::Rest, restBody)
                                                                    : restBody(reply["value"]));
                         });
  }

  // --- Health ---

  // Healthy when the backend answers a read and its folder takes a write, and no change has
  // failed to be stored lately.
  void health() {
    const auto dir = cx_.settings.backendDir;
    bool folderWritable = false;
    {
      const auto probe = dir / (".healthz-" + std::to_string(::getpid()));
      std::ofstream out(probe, std::ios::trunc);
      out << "ok";
      // Closing flushes the buffered text, so a full disk may show up only now; good() must be
      // read after it.
      out.close();
      folderWritable = out.good();
      std::error_code ignored;
      std::filesystem::remove(probe, ignored);
    }
    // A writable folder doesn't prove that an existing database file is writable, so its
    // permission is checked too. A missing file fails as well.
    const bool databaseWritable = ::access((dir / "backend.sqlite3").c_str(), W_OK) == 0;
    const bool recentFault = wallClockMs() - cx_.lastStorageFaultMs.load() < kStorageFaultMemoryMs;
    if (!folderWritable || !databaseWritable || recentFault)
      return respond(http::status::service_unavailable, "the backend's store is not writable\n", "text/plain");
    runOnFreshConnection(cx_, stream_.get_executor(), {Json{{"op", "db.get"}, {"path", "/version"}}},
                         [self = this->shared_from_this()](Json reply, ReadPtr, std::size_t) {
                           if (reply.value("ok", false)) return self->respond(http::status::ok, "ok\n", "text/plain");
                           self->respond(http::status::service_unavailable, "the backend does not answer\n", "text/plain");
                         });
  }

  // --- The operators' console (server/console) ---

  void consoleRequest() {
    console::handleConsole(cx_, request_, kIsTls<Stream>, slot_->address(),
                           [self = this->shared_from_this(), executor = stream_.get_executor()](console::Reply reply) {
                             // Posting brings the answer back to the stream's executor whichever
                             // thread delivers the reply, as the stream must not be used from two
                             // threads at once.
                             net::post(executor, [self, reply = std::move(reply)]() mutable {
                               self->consoleReply(std::move(reply));
                             });
                           });
  }

  void consoleReply(console::Reply reply) {
    cx_.metrics.observeRequest(std::chrono::steady_clock::now() - started_);
    if (reply.stream) {
      const unsigned version = request_.version();
      console::startConsoleStream(cx_, std::move(stream_), std::move(reply), version, std::move(slot_));
      return;
    }
    auto res = std::make_shared<Response>(console::toResponse(reply, request_.version()));
    res->keep_alive(request_.keep_alive() && !cx_.stopping);
    send(std::move(res));
  }

  // --- Answers ---

  std::optional<Json> parseBody() {
    // On failure the 400 has already been sent, so a caller that gets nullopt must return without
    // responding: a second write would overlap the first.
    common::JsonLimits limits;
    limits.maxBytes = cx_.settings.maxMessageBytes;
    auto parsed = common::parseBoundedJson(request_.body(), limits);
    if (!parsed) {
      respondError(http::status::bad_request, "Bad request: " + parsed.error);
      return std::nullopt;
    }
    return std::move(parsed.value);
  }

  void respondBackendError(const Json& reply) {
    const std::string error = reply.value("error", std::string("Internal error"));
    respondError(static_cast<http::status>(statusForError(error)), error);
  }

  void respondError(http::status status, std::string_view error, bool keepAlive = true) {
    respond(status, errorBody(error), "application/json", keepAlive);
  }

  void respondJson(http::status status, std::string body) { respond(status, std::move(body), "application/json"); }

  void respond(http::status status, std::string body, std::string_view type, bool keepAlive = true) {
    cx_.metrics.observeRequest(std::chrono::steady_clock::now() - started_);
    auto res = std::make_shared<Response>(status, request_.version());
    res->set(http::field::server, kServerName);
    res->set(http::field::content_type, beast::string_view(type.data(), type.size()));
    // All three must agree: the caller, the client's request and a server that isn't stopping.
    // Once stopping is set, a connection ends after its current answer.
    res->keep_alive(keepAlive && request_.keep_alive() && !cx_.stopping);
    res->body() = std::move(body);
    // Sets Content-Length from the body, so it must follow the body's assignment.
    res->prepare_payload();
    send(std::move(res));
  }

  void send(std::shared_ptr<Response> res) {
    // The write refers to *res until it finishes, so the handler holds res as well as the session.
    http::async_write(stream_, *res, [self = this->shared_from_this(), res](beast::error_code ec, std::size_t) {
      if (ec) {
        closeStream(self->stream_);
        return;
      }
      if (!res->keep_alive()) return self->lingerAndClose();
      self->read();
    });
  }

  // A response that ends the connection while the client is still sending (a body over the limit)
  // would be lost if the socket closed at once: closing with unread bytes makes the kernel reset
  // the connection, and the client may never read the answer. So the sending side is shut first,
  // and what still comes is read and dropped, for a bounded time and amount.
  void lingerAndClose() {
    auto& tcp = beast::get_lowest_layer(stream_);
    beast::error_code ignored;
    tcp.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain: drain() doesn't renew it, so a client that keeps sending can't
    // stretch the two seconds.
    tcp.expires_after(kLinger);
    lingerBuffer_ = std::make_unique<std::array<char, 16384>>();
    drain();
  }

  void drain() {
    beast::get_lowest_layer(stream_).async_read_some(
        net::buffer(*lingerBuffer_), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
          self->lingered_ += n;
          // End of stream, the deadline and the byte limit all finish here. The count is checked
          // after adding: 1024 full reads of 16384 make exactly 16777216 and go on, the next one
          // closes.
          if (ec || self->lingered_ > kMostLingerBytes) return closeStream(self->stream_);
          self->drain();
        });
  }

  Context& cx_;
  Stream stream_;
  std::unique_ptr<Admission::Slot> slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  // Kept as a member because answers are made after route() has returned and still need its
  // version and keep-alive wish.
  Request request_;
  bool first_ = true;
  std::unique_ptr<std::array<char, 16384>> lingerBuffer_;  // only while lingering
  std::size_t lingered_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
}  // namespace

template <class Stream>
void startHttp(Context& cx, Stream stream, std::unique_ptr<Admission::Slot> slot) {
  std::make_shared<HttpSession<Stream>>(cx, std::move(stream), std::move(slot))->start();
}

// The template's body is in this file, so callers elsewhere link to these two instances; another
// stream type needs its own line.
template void startHttp<PlainStream>(Context&, PlainStream, std::unique_ptr<Admission::Slot>);
template void startHttp<TlsStream>(Context&, TlsStream, std::unique_ptr<Admission::Slot>);

}  // namespace zv::server
