// What every connection of one server shares: its settings, the hosted backend, the counters and
// limits, the live sessions (so a stop can end them), and the log. Internal to server/.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include "backend/embedded_host.h"
#include "server/admission.h"
#include "server/attempt_limiter.h"
#include "server/metrics.h"
#include "server/settings.h"

namespace zv::server {

namespace console {
class Console;
}

using Json = backend::core::Json;
using ReadPtr = std::shared_ptr<const backend::core::SharedRead>;
using LogFn = std::function<void(std::string_view)>;

// A session the server can end when it stops; shutdown() may be called from any thread.
class Closable {
 public:
  virtual ~Closable() = default;
  virtual void shutdown() = 0;
};

class SessionRegistry {
 public:
  std::uint64_t add(std::weak_ptr<Closable> session);
  void remove(std::uint64_t id);
  std::size_t size();
  void shutdownAll();

 private:
  std::mutex mutex_;
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, std::weak_ptr<Closable>> sessions_;
};

struct Context {
  Context(ServerSettings s, LogFn logFn);

  ServerSettings settings;
  LogFn log;
  Metrics metrics;
  AttemptLimiter signIns;
  Admission admission;
  SessionRegistry sessions;
  std::atomic<bool> stopping{false};
  // When a reply last said the backend could not store a change: health turns bad for a while.
  std::atomic<std::int64_t> lastStorageFaultMs{0};
  std::unique_ptr<backend::core::EmbeddedHost> host;  // after the counters its log hook updates
  std::shared_ptr<console::Console> console;  // the operators' web console; goes before the host

  // Sign-in attempts are limited both by where they come from and by the account they aim at.
  bool signInBlocked(const std::string& address, const std::string& email);
  void signInFailed(const std::string& address, const std::string& email);
  // Looks at a reply for signs of trouble worth knowing about in /healthz.
  void noteReply(const Json& reply);
};

// Sends `request` on `link` and runs `done(reply)` on `executor`. The link's handlers run on the
// backend's thread, where nothing of a session may be touched (nor the link closed), so the reply
// is always handed over.
template <class Executor, class Done>
void sendToBackend(backend::core::Link& link, Json request, Executor executor, Done done) {
  link.send(std::move(request), [executor, done = std::move(done)](Json reply) mutable {
    boost::asio::post(executor, [done = std::move(done), reply = std::move(reply)]() mutable { done(std::move(reply)); });
  });
}

// As sendToBackend, with a db.get's result shared rather than copied into the reply: `done(reply,
// read)` gets the kept read (link.h sendSharing), whose text is built once for all who send it.
template <class Executor, class Done>
void sendSharingToBackend(backend::core::Link& link, Json request, Executor executor, Done done) {
  link.sendSharing(std::move(request), [executor, done = std::move(done)](Json reply, ReadPtr read) mutable {
    boost::asio::post(executor, [done = std::move(done), reply = std::move(reply), read = std::move(read)]() mutable {
      done(std::move(reply), std::move(read));
    });
  });
}

// Runs requests one after another on a tool's connection of its own (no presence upkeep: a
// request from curl is not a player's visit), stopping at the first that fails; `done` gets that
// reply (or the last one, a db.get's result shared in `read`) and the index of the request it
// answers, on `executor`. The connection ends once `done` has been called.
using SequenceDone = std::function<void(Json reply, ReadPtr read, std::size_t index)>;
template <class Executor>
void runOnFreshConnection(Context& cx, Executor executor, std::vector<Json> requests, SequenceDone done);

std::int64_t wallClockMs();

// --- implementation ---

template <class Executor>
void runOnFreshConnection(Context& cx, Executor executor, std::vector<Json> requests, SequenceDone done) {
  struct Run {
    std::unique_ptr<backend::core::Link> link;
    std::vector<Json> requests;
    std::size_t next = 0;
    SequenceDone done;
    Context* cx;
  };
  auto run = std::make_shared<Run>(
      Run{cx.host->connect(backend::core::SessionKind::Tool), std::move(requests), 0, std::move(done), &cx});
  auto step = std::make_shared<std::function<void()>>();
  *step = [run, step, executor]() {
    const std::size_t index = run->next++;
    sendSharingToBackend(*run->link, std::move(run->requests[index]), executor, [run, step, index](Json reply, ReadPtr read) {
      run->cx->noteReply(reply);
      const bool ok = reply.value("ok", false);
      if (ok && run->next < run->requests.size()) {
        (*step)();
        return;
      }
      run->link.reset();  // on the session's executor, never inside the backend's handler
      auto finish = std::move(run->done);
      *step = nullptr;  // breaks the step's hold on itself
      finish(std::move(reply), std::move(read), index);
    });
  };
  (*step)();
}

}  // namespace zv::server
