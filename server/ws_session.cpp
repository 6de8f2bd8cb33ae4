// One WebSocket per device, carrying the link's requests, replies and pushes (wire_request.h).
// Everything of a session runs on its strand; the backend's handlers only post to it.
#include <deque>
#include <unordered_set>

#include <boost/asio/steady_timer.hpp>

#include "backend/error_texts.h"
#include "server/sessions.h"
#include "server/wire_request.h"

namespace zv::server {

namespace {
using SteadyClock = std::chrono::steady_clock;
namespace core = backend::core;

constexpr std::string_view kTooManyListeners = "Too many listeners on this connection.";

// A pending accept, read, write or close holds a shared pointer to the session and so keeps it
// alive; the backend's handlers and the ping timer hold weak ones and do nothing once it is gone.
// At most one read and one queued write run at a time, guarded by reading_ and writing_.
template <class Stream>
class WsSession final : public Closable, public std::enable_shared_from_this<WsSession<Stream>> {
 public:
  WsSession(Context& cx, Stream stream, Request upgrade, std::unique_ptr<Admission::Slot> slot)
      : cx_(cx),
        ws_(std::move(stream)),
        upgrade_(std::move(upgrade)),
        slot_(std::move(slot)),
        pingTimer_(ws_.get_executor()) {}

  void start() {
    beast::get_lowest_layer(ws_).expires_never();  // the WebSocket's own timeouts take over
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::milliseconds(cx_.settings.handshakeTimeoutMs);
    timeouts.idle_timeout = websocket::stream_base::none();  // pings below decide when a peer is gone
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(http::field::server, kServerName); }));
    ws_.read_message_max(cx_.settings.maxMessageBytes);
    // The callback may hold a bare this because ws_, which stores it, is a member of the session.
    // A pong counts as a sign of life just as a request does.
    ws_.control_callback([this](websocket::frame_type, beast::string_view) { lastHeard_ = SteadyClock::now(); });
    ws_.async_accept(upgrade_, beast::bind_front_handler(&WsSession::onAccept, this->shared_from_this()));
  }

  // May be called from outside the strand, so the closing itself is posted to it; the shared
  // pointer keeps the session alive until then.
  void shutdown() override {
    net::post(ws_.get_executor(), [self = this->shared_from_this()] { self->closeGracefully(); });
  }

 private:
  struct Outgoing {
    std::string text;
    bool ping = false;
  };

  void onAccept(beast::error_code ec) {
    // A handshake that completes while the server is stopping ends here, before the session enters
    // the registry or the metrics, so there is nothing to undo but the socket.
    if (ec || cx_.stopping) {
      closeStream(ws_.next_layer());
      return;
    }
    upgrade_ = {};
    open_ = true;
    registryId_ = cx_.sessions.add(this->weak_from_this());
    ++cx_.metrics.connections;
    link_ = cx_.host->connect();
    // The session owns the link, so a shared pointer in the link's push handler could keep both
    // alive for good. The handler touches no session state itself: it moves the push to the strand
    // and looks for the session there.
    auto weak = this->weak_from_this();
    auto executor = ws_.get_executor();
    link_->setPushHandler([weak, executor](Json push) {
      net::post(executor, [weak, push = std::move(push)]() mutable {
        if (auto self = weak.lock()) self->onPush(std::move(push));
      });
    });
    lastHeard_ = SteadyClock::now();
    schedulePing();
    read();
  }

  // --- Reading requests ---

  void read() {
    // This is how a busy client is slowed down. With a limit of 2, the second request in flight
    // makes read() return without reading, and the reply that brings the count back to 1 calls
    // read() again.
    if (!open_ || reading_ || inFlight_ >= cx_.settings.maxRequestsInFlight) return;
    reading_ = true;
    ws_.async_read(buffer_, beast::bind_front_handler(&WsSession::onRead, this->shared_from_this()));
  }

  void onRead(beast::error_code ec, std::size_t) {
    reading_ = false;
    if (ec) {
      end();
      return;
    }
    lastHeard_ = SteadyClock::now();
    const auto started = SteadyClock::now();
    if (!ws_.got_text()) {
      buffer_.consume(buffer_.size());
      sendReply(wireError(nullptr, "Bad request: requests are JSON in text frames"), started);
    } else {
      std::string frame = beast::buffers_to_string(buffer_.data());
      // The next read appends to buffer_, so the frame just copied out must be removed first, or
      // it would be glued to the following one.
      buffer_.consume(buffer_.size());
      handleFrame(frame, started);
    }
    read();
  }

  void handleFrame(std::string_view frame, SteadyClock::time_point started) {
    auto parsed = readWireRequest(frame, cx_.settings.maxMessageBytes);
    if (auto* refusal = std::get_if<WireRefusal>(&parsed)) {
      sendReply(wireError(refusal->id, refusal->error), started);
      return;
    }
    WireRequest& request = std::get<WireRequest>(parsed);
    const bool signIn = request.op == "auth.signIn" || request.op == "auth.resume";
    std::string email;
    if (auto e = request.core.find("email"); e != request.core.end() && e->is_string()) email = e->get<std::string>();
    if (signIn && cx_.signInBlocked(address(), email)) {
      sendReply(wireError(request.id, kTooManyAttempts), started);
      return;
    }
    bool newListener = false;
    if (request.op == "db.listen") {
      // Listening again on a number already held takes no new place. With a limit of 2 and
      // listeners 1 and 2, another listen on 2 passes while one on 3 is refused.
      if (!listeners_.count(*request.listener) && listeners_.size() >= cx_.settings.maxListenersPerConnection) {
        sendReply(wireError(request.id, kTooManyListeners), started);
        return;
      }
      // Remembers whether this request added the number, so that a failed repeat does not take
      // away the listener an earlier request set up.
      newListener = listeners_.insert(*request.listener).second;
      if (newListener) ++cx_.metrics.listeners;
    } else if (request.op == "db.unlisten") {
      // The place is given up before the backend answers, whatever that answer will be.
      forgetListener(*request.listener);
    }
    ++inFlight_;
    auto weak = this->weak_from_this();
    sendSharingToBackend(
        *link_, std::move(request.core), ws_.get_executor(),
        [weak, id = request.id, listener = request.listener, newListener, signIn, email, started](Json reply, ReadPtr read) {
          auto self = weak.lock();
          if (!self) return;
          // Comes before anything that could return early, and read() is called last, so a
          // finished request makes room for the next one.
          --self->inFlight_;
          self->cx_.noteReply(reply);
          const bool ok = reply.value("ok", false);
          if (signIn && !ok) self->cx_.signInFailed(self->address(), email);
          if (newListener && !ok) self->forgetListener(*listener);
          if (read) {
            // The read's text is shared by every reply to it: only the "id" around it is new.
            self->cx_.metrics.observeRequest(SteadyClock::now() - started);
            // enqueue() does not look at open_ itself, unlike send(), so it is checked here.
            if (self->open_) self->enqueue({sharedReadReply(id, *read), false});
          } else {
            self->sendReply(wireReply(id, std::move(reply)), started);
          }
          self->read();  // reading may have paused at the in-flight limit
        });
  }

  void forgetListener(std::int64_t id) {
    // The gauge moves only if the number was really held, so a failed listen that comes back after
    // endLink() cleared the set is not subtracted twice.
    if (listeners_.erase(id)) --cx_.metrics.listeners;
  }

  // --- Writing replies, pushes and pings ---

  void sendReply(const Json& reply, SteadyClock::time_point started) {
    cx_.metrics.observeRequest(SteadyClock::now() - started);
    send(reply);
  }

  void onPush(Json push) {
    if (!open_) return;
    if (push.value("push", "") == "listenError") {
      // The backend has dropped this listener, so its place is freed; the push still goes to the
      // client.
      if (auto id = push.find("listener"); id != push.end() && id->is_number_integer()) forgetListener(id->get<std::int64_t>());
    }
    send(push);
  }

  void send(const Json& message) {
    if (!open_) return;
    // Bytes that are not valid UTF-8 are replaced in the output; with the default handler dump()
    // would throw.
    enqueue({message.dump(-1, ' ', false, Json::error_handler_t::replace), false});
  }

  void enqueue(Outgoing out) {
    queuedBytes_ += out.text.size();
    // The message being written still counts, as its bytes are subtracted only in onWrite(). With
    // a limit of 100 and 80 bytes under way, a reply of 20 is accepted and one of 21 ends the
    // session.
    if (queuedBytes_ > cx_.settings.maxQueuedBytes) {
      // A client that does not read what it asked for would otherwise grow this queue forever.
      cx_.log("link from " + address() + " dropped: it stopped reading its replies");
      end();
      return;
    }
    queue_.push_back(std::move(out));
    write();
  }

  void write() {
    if (!open_ || writing_ || queue_.empty()) return;
    writing_ = true;
    if (queue_.front().ping) {
      ws_.async_ping({}, [self = this->shared_from_this()](beast::error_code ec) { self->onWrite(ec, 0); });
    } else {
      ws_.text(true);
      // The write refers to the text inside the queue, so the front entry must stay until
      // onWrite() pops it. Adding at the back of a deque leaves references to its elements valid.
      ws_.async_write(net::buffer(queue_.front().text),
                      beast::bind_front_handler(&WsSession::onWrite, this->shared_from_this()));
    }
  }

  void onWrite(beast::error_code ec, std::size_t) {
    writing_ = false;
    if (ec) {
      end();
      return;
    }
    queuedBytes_ -= queue_.front().text.size();
    // Cleared when the ping has been sent, not when it is answered; the answer shows in
    // lastHeard_.
    if (queue_.front().ping) pingQueued_ = false;
    queue_.pop_front();
    write();
  }

  void schedulePing() {
    pingTimer_.expires_after(std::chrono::milliseconds(cx_.settings.pingIntervalMs));
    pingTimer_.async_wait([weak = this->weak_from_this()](beast::error_code ec) {
      auto self = weak.lock();
      if (ec || !self || !self->open_) return;
      // Silence is checked only when the timer fires. With an interval of 20 s and a timeout of 50
      // s, a peer last heard at 0 passes at 20 and 40 and is dropped at 60.
      if (SteadyClock::now() - self->lastHeard_ >= std::chrono::milliseconds(self->cx_.settings.pongTimeoutMs)) {
        self->cx_.log("link from " + self->address() + " dropped: no answer to pings");
        self->end();
        return;
      }
      if (!self->pingQueued_) {
        self->pingQueued_ = true;
        self->enqueue({"", true});
      }
      self->schedulePing();
    });
  }

  // --- Ending ---

  // The backend side first, so the on-disconnect writes are on their way whatever the socket does.
  void endLink() {
    // Makes a second call harmless to the metrics, and skips sessions never accepted, which were
    // not counted. queue_ is left alone, since a write under way may still use its front.
    if (!open_) return;
    open_ = false;
    pingTimer_.cancel();
    link_->close();
    --cx_.metrics.connections;
    cx_.metrics.listeners -= static_cast<std::int64_t>(listeners_.size());
    listeners_.clear();
  }

  // Leaves the registry only once the socket is closed, so a stopping server waits for the
  // closing handshakes it started.
  void finish() {
    closeStream(ws_.next_layer());
    // Several failing operations can each lead here; the exchange leaves 0, meaning not
    // registered, so the session is removed once.
    if (registryId_) cx_.sessions.remove(std::exchange(registryId_, 0));
  }

  void end() {
    endLink();
    finish();
  }

  void closeGracefully() {
    if (!open_) return;
    endLink();
    ws_.async_close(websocket::close_code::going_away,
                    [self = this->shared_from_this()](beast::error_code) { self->finish(); });
  }

  const std::string& address() const { return slot_->address(); }

  Context& cx_;
  websocket::stream<Stream> ws_;
  Request upgrade_;
  std::unique_ptr<Admission::Slot> slot_;
  // Built from ws_'s executor in the constructor, so it must stay declared after ws_.
  net::steady_timer pingTimer_;
  beast::flat_buffer buffer_;
  std::unique_ptr<core::Link> link_;
  std::uint64_t registryId_ = 0;
  bool open_ = false, reading_ = false, writing_ = false, pingQueued_ = false;
  std::size_t inFlight_ = 0;
  std::deque<Outgoing> queue_;
  std::size_t queuedBytes_ = 0;
  std::unordered_set<std::int64_t> listeners_;
  SteadyClock::time_point lastHeard_{};
};
}  // namespace

template <class Stream>
void startWebSocket(Context& cx, Stream stream, Request upgrade, std::unique_ptr<Admission::Slot> slot) {
  // start() uses shared_from_this(), which works only once a shared pointer owns the session, so
  // it cannot be called from the constructor.
  std::make_shared<WsSession<Stream>>(cx, std::move(stream), std::move(upgrade), std::move(slot))->start();
}

// The template's body is visible only in this source file, so both kinds of stream are
// instantiated here for callers elsewhere to link against.
template void startWebSocket<PlainStream>(Context&, PlainStream, Request, std::unique_ptr<Admission::Slot>);
template void startWebSocket<TlsStream>(Context&, TlsStream, Request, std::unique_ptr<Admission::Slot>);

}  // namespace zv::server
