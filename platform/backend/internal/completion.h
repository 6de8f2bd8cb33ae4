// The result of every backend call: canceled, faulted with an error text, or completed with a
// value. A call returns a Pending; its then() callback runs on the main thread when the frame
// loop drains the MainThreadQueue, never inside the call that started it.
//
//   db.reference("/users/").child(uid).child("coin").set(250).then([](const Completion<void>& c) {
//     if (c.isFaulted()) zv::log::error(c.error());
//   });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/internal/main_thread_queue.h"

namespace zv::backend {

enum class CompletionStatus { Canceled, Faulted, Completed };

template <class T>
class Completion {
 public:
  static Completion completed(T value) { return Completion(CompletionStatus::Completed, {}, std::move(value)); }
  static Completion faulted(std::string error) { return Completion(CompletionStatus::Faulted, std::move(error), {}); }
  static Completion canceled() { return Completion(CompletionStatus::Canceled, {}, {}); }

  CompletionStatus status() const { return status_; }
  bool isCompleted() const { return status_ == CompletionStatus::Completed; }
  bool isFaulted() const { return status_ == CompletionStatus::Faulted; }
  bool isCanceled() const { return status_ == CompletionStatus::Canceled; }
  const std::string& error() const { return error_; }  // empty unless faulted
  const T& value() const { return *value_; }          // only when completed

 private:
  Completion(CompletionStatus s, std::string e, std::optional<T> v)
      : status_(s), error_(std::move(e)), value_(std::move(v)) {}
  CompletionStatus status_;
  std::string error_;
  std::optional<T> value_;
};

template <>
class Completion<void> {
 public:
  static Completion completed() { return Completion(CompletionStatus::Completed, {}); }
  static Completion faulted(std::string error) { return Completion(CompletionStatus::Faulted, std::move(error)); }
  static Completion canceled() { return Completion(CompletionStatus::Canceled, {}); }

  CompletionStatus status() const { return status_; }
  bool isCompleted() const { return status_ == CompletionStatus::Completed; }
  bool isFaulted() const { return status_ == CompletionStatus::Faulted; }
  bool isCanceled() const { return status_ == CompletionStatus::Canceled; }
  const std::string& error() const { return error_; }

 private:
  Completion(CompletionStatus s, std::string e) : status_(s), error_(std::move(e)) {}
  CompletionStatus status_;
  std::string error_;
};

namespace detail {
// Lives on the main thread only: resolved from a drained callback, read by then().
template <class T>
struct PendingState {
  explicit PendingState(MainThreadQueue& q) : queue(q) {}
  MainThreadQueue& queue;
  std::optional<Completion<T>> result;
  std::vector<std::function<void(const Completion<T>&)>> callbacks;

  void resolve(Completion<T> c) {
    if (result) return;
    result = std::move(c);
    auto pending = std::move(callbacks);
    for (auto& cb : pending) cb(*result);
  }
};
}  // namespace detail

template <class T>
class Pending {
 public:
  explicit Pending(std::shared_ptr<detail::PendingState<T>> state) : state_(std::move(state)) {}

  // The callback runs once, on the main thread; if the call has already ended it is posted to
  // run at the next drain. Dropping a Pending without then() is fine: the call still happens.
  void then(std::function<void(const Completion<T>&)> callback) const {
    if (!callback) return;
    if (state_->result) {
      state_->queue.post([state = state_, cb = std::move(callback)] { cb(*state->result); });
    } else {
      state_->callbacks.push_back(std::move(callback));
    }
  }

  bool done() const { return state_->result.has_value(); }
  // The result once done() (for tests and polling code).
  const Completion<T>& result() const { return *state_->result; }

 private:
  std::shared_ptr<detail::PendingState<T>> state_;
};

}  // namespace zv::backend
