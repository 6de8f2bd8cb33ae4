// A console page's live feed: server-sent "snapshot" events, one whenever what the page shows
// changes. The page's data is read again every second on the console's worker; only a change is
// sent, so an idle page costs the wire nothing but a keep-alive now and then. The session is
// checked on every read: a signed-out or expired operator gets a "signedOut" event and the end of
// the stream.

#include <boost/asio/steady_timer.hpp>

#include "backend/error_texts.h"
#include "server/console/console.h"
#include "server/console/console_routes.h"
#include "server/console/console_session.h"
#include "server/sessions.h"
#include "server/stream_write_queue.h"

namespace zv::server::console {

namespace {
// The pause between the end of one read and the start of the next, so a slow read stretches the
// cycle.
constexpr auto kPollInterval = std::chrono::milliseconds(1000);
constexpr int kPollsPerKeepAlive = 15;

// Lives as long as some callback holds a shared pointer to it. The close watch and the writes do;
// the timer and the worker's reply hold weak ones, so a pending poll does not keep a finished
// stream alive. The admission slot is released with the object.
template <class Stream>
class ConsoleStream final : public Closable, public std::enable_shared_from_this<ConsoleStream<Stream>> {
 public:
  ConsoleStream(Context& cx, Stream stream, Reply start, unsigned version, std::unique_ptr<Admission::Slot> slot)
      : cx_(cx), stream_(std::move(stream)), start_(std::move(start)), version_(version), slot_(std::move(slot)),
        timer_(stream_.get_executor()) {}

  void start() {
    beast::get_lowest_layer(stream_).expires_never();
    // Set before anything is queued, since end() does nothing while this is false.
    open_ = true;
    registryId_ = cx_.sessions.add(this->weak_from_this());
    ++cx_.metrics.connections;
    http::response<http::empty_body> head{http::status::ok, version_};
    head.set(http::field::server, kServerName);
    head.set(http::field::content_type, "text/event-stream");
    addConsoleHeaders(head);
    head.set(http::field::connection, "close");
    // The head is turned into text and sent through the same queue as the events, which keeps it
    // ahead of them. It carries no length, because the body has no known end.
    std::ostringstream text;
    text << head.base();
    enqueue(text.str());
    watchForClose(stream_, scratch_, [self = this->shared_from_this()] { self->end(); });
    poll();
  }

  void shutdown() override {
    net::post(stream_.get_executor(), [self = this->shared_from_this()] { self->end(); });
  }

 private:
  // The next poll is scheduled from onSnapshot(), so a stream never has two reads under way.
  void poll() {
    if (!open_) return;
    const Page* page = start_.page;
    auto executor = stream_.get_executor();
    cx_.console->run(
        [page, params = start_.params, token = start_.token, hour = cx_.console->lastHour()](core::Service& s) -> Json {
          // Null is the sign for an ended session, so a page's snapshot must not itself be null.
          if (!s.operatorSession(token)) return nullptr;
          return page->snapshot(s, params, hour);
        },
        [weak = this->weak_from_this(), executor](Outcome outcome) {
          // The outcome arrives off the stream's executor; posting it there keeps open_, last_ and
          // the queue to one executor.
          net::post(executor, [weak, outcome = std::move(outcome)]() mutable {
            if (auto self = weak.lock()) self->onSnapshot(std::move(outcome));
          });
        });
  }

  void onSnapshot(Outcome outcome) {
    if (!open_) return;
    if (outcome.ok && outcome.value.is_null()) {
      enqueue("event: signedOut\ndata: null\n\n");
      // No timer is set on this path, so polling stops while the last event goes out.
      queue_.closeWhenDrained();
      write();
      return;
    }
    if (outcome.ok) {
      // Indent -1 puts the JSON on one line, as a line break would cut the event's data field
      // short.
      std::string text = outcome.value.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (text != last_) {
        enqueue("event: snapshot\ndata: " + text + "\n\n");
        last_ = std::move(text);
        quietPolls_ = 0;
      }
    }
    // A failed read also counts as quiet, and polling goes on. The poll that sends a snapshot
    // leaves the count at 1, so the first keep-alive comes with the 14th unchanged poll after it,
    // and later ones every 15.
    if (++quietPolls_ >= kPollsPerKeepAlive) {
      enqueue(": keep-alive\n\n");
      quietPolls_ = 0;
    }
    timer_.expires_after(kPollInterval);
    timer_.async_wait([weak = this->weak_from_this()](beast::error_code ec) {
      if (auto self = weak.lock(); self && !ec) self->poll();
    });
  }

  void enqueue(std::string text) {
    // When the queue refuses the text, the stream is ended rather than left with a gap.
    if (!queue_.push(std::move(text))) return end();
    write();
  }

  void write() {
    queue_.writeAll(stream_, open_, [self = this->shared_from_this()] { self->end(); });
  }

  void end() {
    // Several callbacks can get here; this lets the first one through, so the connection count
    // drops once.
    if (!open_) return;
    open_ = false;
    timer_.cancel();
    --cx_.metrics.connections;
    cx_.sessions.remove(registryId_);
    closeStream(stream_);
  }

  Context& cx_;
  Stream stream_;
  Reply start_;
  unsigned version_;
  std::unique_ptr<Admission::Slot> slot_;
  net::steady_timer timer_;
  std::uint64_t registryId_ = 0;
  bool open_ = false;
  std::string last_;
  int quietPolls_ = 0;
  // Initialised from cx_, as timer_ is from stream_, so the order of these members matters.
  StreamWriteQueue queue_{cx_.settings.maxQueuedBytes};
  std::array<char, 512> scratch_{};
};
}  // namespace

template <class Stream>
void startConsoleStream(Context& cx, Stream stream, Reply start, unsigned version, std::unique_ptr<Admission::Slot> slot) {
  // start() calls shared_from_this(), so the object must already belong to a shared pointer.
  std::make_shared<ConsoleStream<Stream>>(cx, std::move(stream), std::move(start), version, std::move(slot))->start();
}

// The template's body is in this file, so each stream type used elsewhere has to be instantiated
// here.
template void startConsoleStream<PlainStream>(Context&, PlainStream, Reply, unsigned, std::unique_ptr<Admission::Slot>);
template void startConsoleStream<TlsStream>(Context&, TlsStream, Reply, unsigned, std::unique_ptr<Admission::Slot>);

}  // namespace zv::server::console
