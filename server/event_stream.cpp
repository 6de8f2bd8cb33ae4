// A REST listener: the HTTP response stays open and carries server-sent events, one per change of
// the location (or query), with a keep-alive event between them so proxies keep the line up.

#include <boost/asio/steady_timer.hpp>

#include "server/sessions.h"
#include "server/stream_write_queue.h"

namespace zv::server {

namespace {
using SteadyClock = std::chrono::steady_clock;
namespace core = backend::core;

// Each stream opens its own link and listens once on it, so one fixed id is enough.
constexpr std::int64_t kListenerId = 1;

// Runs through fixed stages: start() opens a backend link, onResumed() follows if a token was
// given, listen() asks for the location, and onListening() sends the head and begins the events.
// Until that head goes out a failure can still be an ordinary HTTP error; afterwards it has to be
// an event. Replies and pushes are both brought to the stream's executor, so the members need no
// lock.
template <class Stream>
class EventStream final : public Closable, public std::enable_shared_from_this<EventStream<Stream>> {
 public:
  EventStream(Context& cx, Stream stream, Request request, DbTarget target, std::optional<std::string> token,
              std::unique_ptr<Admission::Slot> slot)
      : cx_(cx),
        stream_(std::move(stream)),
        request_(std::move(request)),
        target_(std::move(target)),
        token_(std::move(token)),
        slot_(std::move(slot)),
        keepAlive_(stream_.get_executor()),
        encoder_(!target_.query.is_null()) {}

  void start() {
    beast::get_lowest_layer(stream_).expires_never();
    open_ = true;
    registryId_ = cx_.sessions.add(this->weak_from_this());
    ++cx_.metrics.connections;
    link_ = cx_.host->connect(core::SessionKind::Tool);  // a tool watching, not a player's visit
    auto weak = this->weak_from_this();
    auto executor = stream_.get_executor();
    // Set before the first request is sent, so no push can arrive without a handler. It holds a
    // weak pointer because this object owns the link, and a shared one would form a cycle that
    // never frees either.
    link_->setPushHandler([weak, executor](Json push) {
      net::post(executor, [weak, push = std::move(push)]() mutable {
        if (auto self = weak.lock()) self->onPush(std::move(push));
      });
    });
    if (token_) {
      // Until the stream has its own reads and writes going, these replies are what keep it alive.
      sendToBackend(*link_, {{"op", "auth.resume"}, {"token", *token_}}, executor,
                    [self = this->shared_from_this()](Json reply) { self->onResumed(std::move(reply)); });
    } else {
      listen();
    }
  }

  void shutdown() override {
    net::post(stream_.get_executor(), [self = this->shared_from_this()] { self->end(); });
  }

 private:
  void onResumed(Json reply) {
    // The connection may have ended while the reply was on its way.
    if (!open_) return;
    cx_.noteReply(reply);
    if (!reply.value("ok", false)) {
      // Counts against the caller's address alone, as a refused token names no account.
      cx_.signInFailed(slot_->address(), "");
      refuse(reply.value("error", std::string("Bad request")));
      return;
    }
    listen();
  }

  void listen() {
    Json request = {{"op", "db.listen"}, {"id", kListenerId}, {"path", target_.path}};
    // The field is left out for a plain location, so the backend sees a query only when there is
    // one.
    if (!target_.query.is_null()) request["query"] = target_.query;
    sendToBackend(*link_, std::move(request), stream_.get_executor(),
                  [self = this->shared_from_this()](Json reply) { self->onListening(std::move(reply)); });
  }

  void onListening(Json reply) {
    if (!open_) return;
    cx_.noteReply(reply);
    if (!reply.value("ok", false)) {
      refuse(reply.value("error", std::string("Bad request")));
      return;
    }
    ++cx_.metrics.listeners;
    // Must be set before the early pushes are replayed: onPush() would otherwise append them to
    // early_ again while the loop below walks it.
    listening_ = true;
    // A plain header with no length: the stream's body runs until either side closes.
    std::string head = "HTTP/1.1 200 OK\r\nServer: " + std::string(kServerName) +
                       "\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    // Queued before the replay, so that the head comes ahead of the first event.
    enqueue(std::move(head));
    for (Json& push : early_) onPush(std::move(push));
    early_.clear();
    scheduleKeepAlive();
    watchForClose(stream_, scratch_, [self = this->shared_from_this()] { self->end(); });
  }

  // Answers with a complete HTTP error, so it may be used only before the head is sent. It writes
  // to the stream directly, past the queue, which is still empty then. The shared message keeps
  // the bytes alive until the write finishes, and end() then closes the connection whether or not
  // it worked.
  void refuse(const std::string& error) {
    Response res{static_cast<http::status>(statusForError(error)), request_.version()};
    res.set(http::field::server, kServerName);
    res.set(http::field::content_type, "application/json");
    res.keep_alive(false);
    res.body() = errorBody(error);
    res.prepare_payload();
    auto self = this->shared_from_this();
    auto message = std::make_shared<Response>(std::move(res));
    http::async_write(stream_, *message, [self, message](beast::error_code, std::size_t) { self->end(); });
  }

  void onPush(Json push) {
    if (!open_) return;
    if (!listening_) {  // the first value can come before the listen's own reply
      early_.push_back(std::move(push));
      return;
    }
    const std::string kind = push.value("push", "");
    if (kind == "value") {
      // An empty text means the encoder has nothing to send for this push.
      if (std::string text = encoder_.next(push); !text.empty()) enqueue(std::move(text));
    } else if (kind == "listenError") {
      // The status line has long gone out, so the error is told to the client as a cancel event.
      enqueue(EventStreamEncoder::cancel(push.value("error", std::string())));
      queue_.closeWhenDrained();
    }
  }

  // Each firing sets the next one, so keep-alives come at a steady interval whether or not values
  // were sent in between.
  void scheduleKeepAlive() {
    keepAlive_.expires_after(std::chrono::milliseconds(cx_.settings.keepAliveIntervalMs));
    keepAlive_.async_wait([weak = this->weak_from_this()](beast::error_code ec) {
      auto self = weak.lock();
      // Cancelling does not recall a handler that is already queued with success, hence the test
      // of open_ besides the error code.
      if (ec || !self || !self->open_) return;
      self->enqueue(EventStreamEncoder::keepAlive());
      self->scheduleKeepAlive();
    });
  }

  void enqueue(std::string text) {
    // A client that reads too slowly fills the queue up to maxQueuedBytes; the stream then ends
    // instead of dropping single events.
    if (!queue_.push(std::move(text))) return end();
    write();
  }

  void write() {
    queue_.writeAll(stream_, open_, [self = this->shared_from_this()] { self->end(); });
  }

  void end() {
    // A failed write, the close watch and shutdown() can each lead here; the counters must drop
    // only for the first.
    if (!open_) return;
    open_ = false;
    keepAlive_.cancel();
    link_->close();
    --cx_.metrics.connections;
    // A stream refused before its listen succeeded was never counted as a listener.
    if (listening_) --cx_.metrics.listeners;
    cx_.sessions.remove(registryId_);
    closeStream(stream_);
  }

  Context& cx_;
  Stream stream_;
  // Kept for its HTTP version, which refuse() needs.
  Request request_;
  DbTarget target_;
  std::optional<std::string> token_;
  std::unique_ptr<Admission::Slot> slot_;
  net::steady_timer keepAlive_;
  // Built from target_ and told whether there is a query, so it must be declared after target_.
  EventStreamEncoder encoder_;
  std::unique_ptr<core::Link> link_;
  std::uint64_t registryId_ = 0;
  bool open_ = false, listening_ = false;
  // Pushes that came before the listen's reply, in order of arrival; emptied once they are
  // replayed.
  std::vector<Json> early_;
  StreamWriteQueue queue_{cx_.settings.maxQueuedBytes};
  std::array<char, 512> scratch_{};
};
}  // namespace

template <class Stream>
void startEventStream(Context& cx, Stream stream, Request request, DbTarget target, std::optional<std::string> token,
                      std::unique_ptr<Admission::Slot> slot) {
  // The pointer made here is dropped after start(); from then on the pending callbacks keep the
  // stream alive.
  std::make_shared<EventStream<Stream>>(cx, std::move(stream), std::move(request), std::move(target), std::move(token),
                                        std::move(slot))
      ->start();
}

template void startEventStream<PlainStream>(Context&, PlainStream, Request, DbTarget, std::optional<std::string>,
                                            std::unique_ptr<Admission::Slot>);
template void startEventStream<TlsStream>(Context&, TlsStream, Request, DbTarget, std::optional<std::string>,
                                          std::unique_ptr<Admission::Slot>);

}  // namespace zv::server
