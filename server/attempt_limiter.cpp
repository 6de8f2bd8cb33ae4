/*
 * Failure times are kept per key in a deque, appended at the back and trimmed from the front when
 * the key is used, with one mutex guarding the map for both public calls.
 */
#include "server/attempt_limiter.h"

#include "backend/accounts.h"

namespace zv::server {

// A failure exactly window_ old has already left the window.
void AttemptLimiter::forgetOld(std::deque<Clock::time_point>& failures, Clock::time_point now) const {
  while (!failures.empty() && now - failures.front() >= window_) failures.pop_front();
}

// Keys of addresses that tried once and went away would otherwise stay for the process's life.
void AttemptLimiter::sweep(Clock::time_point now) {
  if (now - lastSweep_ < window_) return;
  lastSweep_ = now;
  for (auto it = failures_.begin(); it != failures_.end();) {
    forgetOld(it->second, now);
    it = it->second.empty() ? failures_.erase(it) : std::next(it);
  }
}

bool AttemptLimiter::blocked(std::string_view key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto it = failures_.find(std::string(key));
  if (it == failures_.end()) return false;
  forgetOld(it->second, now);
  return static_cast<int>(it->second.size()) >= limit_;
}

void AttemptLimiter::recordFailure(std::string_view key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  // The sweep has to come before the lookup: run after it, it could erase the new, still empty
  // deque and leave the reference dangling.
  sweep(now);
  auto& failures = failures_[std::string(key)];
  forgetOld(failures, now);
  failures.push_back(now);
}

std::string accountKey(std::string_view email) {
  return "account:" + backend::core::Accounts::normalizeEmail(email);
}

std::string addressKey(std::string_view address) { return "address:" + std::string(address); }

}  // namespace zv::server
