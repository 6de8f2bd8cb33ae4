// Multicast callbacks ("score changed", "state changed", ...). Subscribing or unsubscribing from
// inside a handler is safe: a handler removed during a raise is not called again in that raise,
// and one added during a raise first runs in the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

class Subscription;

namespace detail {
struct EventSlotOwner {
  virtual ~EventSlotOwner() = default;
  virtual void unsubscribe(std::uint64_t id) = 0;
};
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for unsubscribe(). The handler stays until unsubscribed or the event dies.
  std::uint64_t subscribe(Handler handler) {
    std::uint64_t id = ++core_->nextId;
    core_->slots.push_back({id, std::move(handler), true});
    return id;
  }

  // A scoped subscription that unsubscribes when it goes away (a component leaving on disable).
  [[nodiscard]] Subscription scoped(Handler handler);

  void unsubscribe(std::uint64_t id) { core_->unsubscribe(id); }
  void clear() {
    for (auto& s : core_->slots) s.alive = false;
    core_->compactLater();
  }

  void operator()(Args... args) const { raise(args...); }

  void raise(Args... args) const {
    auto core = core_;  // a handler may destroy the event's owner
    ++core->raising;
    // Slots appended during the raise sit past `count` and wait for the next raise.
    const std::size_t count = core->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!core->slots[i].alive) continue;
      Handler h = core->slots[i].handler;  // copy: the vector may grow while h runs
      h(args...);
    }
    if (--core->raising == 0) core->compactNow();
  }

  std::size_t handlerCount() const {
    std::size_t n = 0;
    for (auto& s : core_->slots) n += s.alive ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct Core : detail::EventSlotOwner {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int raising = 0;
    bool dirty = false;
    void unsubscribe(std::uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) s.alive = false;
      compactLater();
    }
    void compactLater() {
      dirty = true;
      if (raising == 0) compactNow();
    }
    void compactNow() {
      if (!dirty) return;
      std::erase_if(slots, [](const Slot& s) { return !s.alive; });
      dirty = false;
    }
  };
  std::shared_ptr<Core> core_;
};

// Holds one subscription; unsubscribes on destruction or reset. Safe if the event died first.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventSlotOwner> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
  Subscription(Subscription&& o) noexcept : owner_(std::move(o.owner_)), id_(o.id_) { o.id_ = 0; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      owner_ = std::move(o.owner_);
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }
  void reset() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->unsubscribe(id_);
    id_ = 0;
  }
  bool active() const { return id_ != 0 && !owner_.expired(); }

 private:
  std::weak_ptr<detail::EventSlotOwner> owner_;
  std::uint64_t id_ = 0;
};

template <class... Args>
Subscription Event<Args...>::scoped(Handler handler) {
  std::uint64_t id = subscribe(std::move(handler));
  return Subscription(std::weak_ptr<detail::EventSlotOwner>(core_), id);
}

}  // namespace zv
