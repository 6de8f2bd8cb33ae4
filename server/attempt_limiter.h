// Failed sign-ins counted per key (an address, an account) over a sliding window. Once a key has
// `limit` failures inside the window, attempts under it are refused until the oldest of them
// leaves the window; refused attempts are not checked and so are not counted.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zv::server {

inline constexpr std::string_view kTooManyAttempts = "Too many attempts. Try again later.";

class AttemptLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  AttemptLimiter(int limit, std::chrono::milliseconds window) : limit_(limit), window_(window) {}

  bool blocked(std::string_view key, Clock::time_point now = Clock::now());
  void recordFailure(std::string_view key, Clock::time_point now = Clock::now());

 private:
  void forgetOld(std::deque<Clock::time_point>& failures, Clock::time_point now) const;
  void sweep(Clock::time_point now);

  int limit_;
  std::chrono::milliseconds window_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> failures_;
  Clock::time_point lastSweep_{};
};

// The limiter's key for an account: addresses differ only by case for the same account.
std::string accountKey(std::string_view email);
std::string addressKey(std::string_view address);

}  // namespace zv::server
