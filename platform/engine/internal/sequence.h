// Timed step sequences as C++20 coroutines. A component starts one with startSequence(); the frame
// loop resumes it when its wait is over. Waits:
//   co_await WaitSeconds{0.5f};      scaled game time (stops while the time scale is 0)
//   co_await WaitRealSeconds{0.5f};  unscaled time (keeps running while paused)
//   co_await WaitFrames{3};  co_await NextFrame{};
//   co_await WaitEndOfFrame{};       after this frame has been drawn
//   co_await WaitUntil{[&]{ return ready; }};  co_await WaitWhile{...};
//   co_await otherSequence();        runs a nested sequence to its end
// A sequence belongs to the component that started it and is stopped when that component is
// disabled or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zv {

class Component;

struct WaitState {
  enum class Kind { None, Frames, ScaledTime, RealTime, EndOfFrame, Until, While };
  Kind kind = Kind::None;
  double until = 0;
  std::int64_t untilFrame = 0;
  std::function<bool()> predicate;
};

// Run state of one started sequence (the outermost coroutine and whatever it awaits).
struct SequenceRunner {
  std::coroutine_handle<> root;     // owned: destroyed with the runner
  std::coroutine_handle<> current;  // innermost coroutine waiting to be resumed
  WaitState wait;
  Component* owner = nullptr;
  std::uint64_t id = 0;
  bool done = false;
  bool stopped = false;
  bool running = false;
  ~SequenceRunner();
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceRunner* runner = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one, sharing its run state.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().runner = parent.promise().runner;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };
  NestedAwaiter operator co_await() & noexcept { return {handle_}; }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Shared body of every wait: records what the runner waits for and which coroutine to resume.
template <class P>
WaitState& suspendOn(std::coroutine_handle<P> h) {
  SequenceRunner* r = h.promise().runner;
  r->current = h;
  return r->wait;
}
double scaledNow();
double realNow();
std::int64_t frameNow();
}  // namespace detail

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& w = detail::suspendOn(h);
    w.kind = WaitState::Kind::ScaledTime;
    w.until = detail::scaledNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& w = detail::suspendOn(h);
    w.kind = WaitState::Kind::RealTime;
    w.until = detail::realNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  int frames;
  bool await_ready() const noexcept { return frames <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& w = detail::suspendOn(h);
    w.kind = WaitState::Kind::Frames;
    w.untilFrame = detail::frameNow() + frames;
  }
  void await_resume() const noexcept {}
};

struct NextFrame : WaitFrames {
  NextFrame() : WaitFrames{1} {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::suspendOn(h).kind = WaitState::Kind::EndOfFrame;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& w = detail::suspendOn(h);
    w.kind = WaitState::Kind::Until;
    w.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& w = detail::suspendOn(h);
    w.kind = WaitState::Kind::While;
    w.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// Owns every running sequence of a world and resumes them at the two points of the frame.
class SequenceScheduler {
 public:
  ~SequenceScheduler();
  SequenceHandle start(Component* owner, Sequence sequence);
  void stop(SequenceHandle handle);
  void stopAllOf(const Component* owner);
  bool isRunning(SequenceHandle handle) const;
  // After Update: every wait but end-of-frame.
  void resumeAfterUpdate();
  // After the frame is drawn: end-of-frame waits.
  void resumeEndOfFrame();
  std::size_t runningCount() const;
  void clear();

 private:
  enum class Phase { AfterUpdate, EndOfFrame };
  void resume(Phase phase);
  static bool isDue(const WaitState& w, Phase phase);
  void runStep(SequenceRunner& r);
  void compact();

  std::vector<std::unique_ptr<SequenceRunner>> runners_;
  std::uint64_t nextId_ = 0;
  int passDepth_ = 0;
};

}  // namespace zv
