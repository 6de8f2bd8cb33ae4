/*
 * Queues work from any number of links for one worker thread, which alone uses the Service once it
 * is built. Links put Jobs into Shared; run swaps the whole queue out, gathers neighbouring
 * requests into one handle call and flushes them before any other kind of job, which keeps the
 * order of arrival. Replies and pushes come back through the link's Channel. Links co-own Shared,
 * so after shutdown they still find a valid queue that refuses their jobs.
 */
#include "backend/embedded_host.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "backend/error_texts.h"

namespace zv::backend::core {

namespace {
// A batch this large is already far past the point where one commit pays off; capping it keeps
// the first reply of a long queue from waiting for the whole queue.
constexpr std::size_t kMaxBatch = 512;

// What one link and the worker share: once closed, nothing more reaches the link's handlers.
struct Channel {
  std::mutex mutex;
  bool closed = false;
  Link::PushHandler onPush;

  template <class F>
  void deliver(F&& f) {
    // The handler runs with the mutex held, so a close on another thread waits for it to finish.
    // The mutex is not recursive: a handler must not call close or setPushHandler on its own link.
    std::lock_guard lock(mutex);
    if (!closed) f();
  }
};

struct Job {
  enum class Kind { Open, Request, Close, Call } kind;
  SessionId session = 0;
  Json request;
  Link::ReplyHandler reply;
  std::shared_ptr<Channel> channel;
  std::function<void(Service&)> call;
  SessionKind sessionKind = SessionKind::Device;  // of an Open
  Link::SharedReplyHandler sharedReply;    // a Request sent with sendSharing
};

Json disconnected() { return {{"ok", false}, {"error", errors::kConnectionClosed}}; }
}  // namespace

struct EmbeddedHost::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::atomic<SessionId> nextSession{1};

  // False when the worker is stopping: the job was not queued.
  bool enqueue(Job job) {
    {
      std::lock_guard lock(mutex);
      // Tested under the mutex that shutdown sets it under, so a job is either queued in time to
      // be carried out or refused.
      if (stopping) return false;
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
    return true;
  }
};

namespace {
class EmbeddedLink final : public Link {
 public:
  EmbeddedLink(std::shared_ptr<EmbeddedHost::Shared> shared, SessionKind kind)
      : shared_(std::move(shared)), channel_(std::make_shared<Channel>()), session_(shared_->nextSession++) {
    open_ = shared_->enqueue({Job::Kind::Open, session_, {}, {}, channel_, {}, kind, {}});
  }
  ~EmbeddedLink() override { close(); }

  void send(Json request, ReplyHandler onReply) override {
    // onReply is copied into the job, not moved, because a refused job still needs it here. The
    // refusal is then delivered on the caller's thread, before send returns.
    if (!open_ || !shared_->enqueue({Job::Kind::Request, session_, std::move(request), onReply, channel_, {}, {}, {}})) {
      if (onReply) onReply(disconnected());
    }
  }

  void sendSharing(Json request, SharedReplyHandler onReply) override {
    if (!open_ ||
        !shared_->enqueue({Job::Kind::Request, session_, std::move(request), {}, channel_, {}, {}, onReply})) {
      if (onReply) onReply(disconnected(), nullptr);
    }
  }

  void setPushHandler(PushHandler onPush) override {
    std::lock_guard lock(channel_->mutex);
    channel_->onPush = std::move(onPush);
  }

  void close() override {
    {
      std::lock_guard lock(channel_->mutex);
      // An explicit close followed by the destructor queues only one Close job.
      if (channel_->closed) return;
      channel_->closed = true;
    }
    // Requests queued earlier are still carried out ahead of this job; only their replies are
    // dropped.
    if (open_) shared_->enqueue({Job::Kind::Close, session_, {}, {}, channel_, {}, {}, {}});
  }

 private:
  std::shared_ptr<EmbeddedHost::Shared> shared_;
  std::shared_ptr<Channel> channel_;
  SessionId session_;
  bool open_ = false;
};
}  // namespace

EmbeddedHost::EmbeddedHost(ServiceOptions options, std::chrono::milliseconds tickInterval)
    : shared_(std::make_shared<Shared>()) {
  auto service = std::make_unique<Service>(std::move(options));
  worker_ = std::thread([this, s = std::move(service), tickInterval]() mutable { run(std::move(s), tickInterval); });
}

EmbeddedHost::~EmbeddedHost() { shutdown(); }

std::unique_ptr<Link> EmbeddedHost::connect(SessionKind kind) { return std::make_unique<EmbeddedLink>(shared_, kind); }

void EmbeddedHost::post(std::function<void(Service&)> work) {
  // Must not fail silently: call keeps the task alive while it waits on the future, so a dropped
  // job would leave it waiting forever.
  if (!shared_->enqueue({Job::Kind::Call, 0, {}, {}, nullptr, std::move(work), {}, {}}))
    throw std::runtime_error("the embedded backend has stopped");
}

void EmbeddedHost::shutdown() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_one();
  if (worker_.joinable()) worker_.join();
}

void EmbeddedHost::run(std::unique_ptr<Service> service, std::chrono::milliseconds tickInterval) {
  auto lastTick = std::chrono::steady_clock::now();
  std::vector<ServiceCall> calls;
  auto flush = [&] {
    if (calls.empty()) return;
    service->handle(calls);
    calls.clear();
  };
  for (;;) {
    std::deque<Job> batch;
    {
      std::unique_lock lock(shared_->mutex);
      // The timeout wakes an idle worker too, so due work runs without any requests arriving.
      shared_->wake.wait_for(lock, tickInterval, [&] { return !shared_->jobs.empty() || shared_->stopping; });
      // Leaves only when the queue is empty, so jobs accepted before the stop are still carried
      // out.
      if (shared_->stopping && shared_->jobs.empty()) break;
      batch.swap(shared_->jobs);
    }
    for (Job& job : batch) {
      if (job.kind == Job::Kind::Request) {
        // The handlers co-own the channel, so a reply that arrives after its link is destroyed
        // still finds the closed flag.
        auto channel = job.channel;
        ServiceCall call{job.session, std::move(job.request), {}, {}};
        if (auto shared = std::move(job.sharedReply)) {
          call.sharedReply = [channel, shared](Json r, std::shared_ptr<const SharedRead> read) {
            channel->deliver([&] { shared(std::move(r), std::move(read)); });
          };
        } else {
          call.reply = [channel, reply = std::move(job.reply)](Json r) {
            if (reply) channel->deliver([&] { reply(std::move(r)); });
          };
        }
        calls.push_back(std::move(call));
        // 1200 requests in a row go out as 512, 512 and, at the next flush, 176.
        if (calls.size() >= kMaxBatch) flush();
        continue;
      }
      // Opens, closes and calls must see the effects of the requests queued before them.
      flush();
      switch (job.kind) {
        case Job::Kind::Open: {
          auto channel = job.channel;
          service->openSession(
              job.session,
              [channel](Json p) {
                channel->deliver([&] {
                  if (channel->onPush) channel->onPush(std::move(p));
                });
              },
              job.sessionKind);
          break;
        }
        case Job::Kind::Close: service->closeSession(job.session); break;
        case Job::Kind::Call: job.call(*service); break;
        case Job::Kind::Request: break;
      }
    }
    flush();
    auto now = std::chrono::steady_clock::now();
    // Measured from the last tick, so a busy worker ticks at most once per pass and does not make
    // up missed ticks.
    if (now - lastTick >= tickInterval) {
      lastTick = now;
      service->tick();
    }
  }
  service.reset();  // ends the connections still open: the process is ending cleanly
}

}  // namespace zv::backend::core
