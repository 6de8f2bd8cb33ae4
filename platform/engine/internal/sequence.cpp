#include "platform/engine/internal/sequence.h"

#include <algorithm>
#include <string>

#include "platform/engine/internal/log.h"
#include "platform/engine/internal/time.h"

namespace zv {

namespace detail {
double scaledNow() { return Time::state().time; }
double realNow() { return Time::state().unscaledTime; }
std::int64_t frameNow() { return Time::state().frameCount; }
}  // namespace detail

SequenceRunner::~SequenceRunner() {
  if (root) root.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  // The outermost coroutine finished: its runner is done; the frame is destroyed with the runner.
  if (p.runner) p.runner->done = true;
  return std::noop_coroutine();
}

SequenceScheduler::~SequenceScheduler() { clear(); }

SequenceHandle SequenceScheduler::start(Component* owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  auto runner = std::make_unique<SequenceRunner>();
  auto handle = sequence.release();
  handle.promise().runner = runner.get();
  runner->root = handle;
  runner->current = handle;
  runner->owner = owner;
  runner->id = ++nextId_;
  SequenceHandle result{runner->id};
  SequenceRunner& r = *runner;
  runners_.push_back(std::move(runner));
  // Like a function call, a sequence runs at once up to its first wait.
  ++passDepth_;
  runStep(r);
  --passDepth_;
  if (passDepth_ == 0) compact();
  return result;
}

void SequenceScheduler::runStep(SequenceRunner& r) {
  // Resetting the whole WaitState would rebuild its std::function on every resume.
  r.wait.kind = WaitState::Kind::None;
  if (r.wait.predicate) r.wait.predicate = nullptr;
  r.running = true;
  r.current.resume();
  r.running = false;
  if (r.done) {
    auto h = Sequence::Handle::from_address(r.root.address());
    if (h.promise().exception) {
      try {
        std::rethrow_exception(h.promise().exception);
      } catch (const std::exception& e) {
        log::error(std::string("sequence stopped by an error: ") + e.what());
      } catch (...) {
        log::error("sequence stopped by an unknown error");
      }
    }
  }
}

void SequenceScheduler::stop(SequenceHandle handle) {
  for (auto& r : runners_)
    if (r->id == handle.id) r->stopped = true;
  if (passDepth_ == 0) compact();
}

void SequenceScheduler::stopAllOf(const Component* owner) {
  bool any = false;
  for (auto& r : runners_)
    if (r->owner == owner && !r->stopped) r->stopped = any = true;
  if (any && passDepth_ == 0) compact();
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
  for (auto& r : runners_)
    if (r->id == handle.id) return !r->done && !r->stopped;
  return false;
}

std::size_t SequenceScheduler::runningCount() const {
  std::size_t n = 0;
  for (auto& r : runners_) n += (!r->done && !r->stopped) ? 1 : 0;
  return n;
}

bool SequenceScheduler::isDue(const WaitState& w, Phase phase) {
  using K = WaitState::Kind;
  if (phase == Phase::EndOfFrame) return w.kind == K::EndOfFrame;
  switch (w.kind) {
    case K::None: return true;
    case K::Frames: return detail::frameNow() >= w.untilFrame;
    case K::ScaledTime: return detail::scaledNow() >= w.until;
    case K::RealTime: return detail::realNow() >= w.until;
    case K::Until: return w.predicate();
    case K::While: return !w.predicate();
    case K::EndOfFrame: return false;
  }
  return false;
}

void SequenceScheduler::resume(Phase phase) {
  ++passDepth_;
  // Sequences started during this pass wait for the next one; index access because the
  // vector may grow while a step runs.
  const std::size_t count = runners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceRunner& r = *runners_[i];
    if (r.done || r.stopped || r.running) continue;
    if (!isDue(r.wait, phase)) continue;
    runStep(r);
  }
  --passDepth_;
  if (passDepth_ == 0) compact();
}

void SequenceScheduler::resumeAfterUpdate() { resume(Phase::AfterUpdate); }
void SequenceScheduler::resumeEndOfFrame() { resume(Phase::EndOfFrame); }

void SequenceScheduler::compact() {
  // Frames of stopped sequences are destroyed only here, never while one of them runs.
  std::vector<std::unique_ptr<SequenceRunner>> finished;
  auto keep = std::stable_partition(runners_.begin(), runners_.end(),
                                    [](const auto& r) { return !(r->done || (r->stopped && !r->running)); });
  std::move(keep, runners_.end(), std::back_inserter(finished));
  runners_.erase(keep, runners_.end());
  // Destroying a frame may run destructors that stop other sequences; they were only marked.
  ++passDepth_;
  finished.clear();
  --passDepth_;
}

void SequenceScheduler::clear() {
  ++passDepth_;
  for (auto& r : runners_) r->stopped = true;
  auto all = std::move(runners_);
  runners_.clear();
  all.clear();
  --passDepth_;
}

}  // namespace zv
