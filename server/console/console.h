// The operators' web console inside zorvana-server: its own worker for the backend calls it makes
// (so no I/O thread ever waits on the backend), and the figures it samples over time (players
// online in the last hour, each contest day's players and scores). Internal to server/.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "catalog/games.h"
#include "server/server_context.h"

namespace zv::server::console {

namespace core = backend::core;

// What a backend call of the console came to: a value, or the refusal's text.
struct Outcome {
  bool ok = false;
  Json value;
  std::string error;
};

// One sample of the Now page's chart.
struct OnlineSample {
  std::int64_t atMs = 0;
  std::int64_t online = 0;
  std::vector<std::int64_t> perGame;  // by the game table's order
};

class Console {
 public:
  static std::shared_ptr<Console> create(Context& cx);
  explicit Console(Context& cx);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs work on the backend's thread (from the console's own worker) and hands the outcome to
  // done on that worker. RequestError and other failures become a refusal.
  void run(std::function<Json(core::Service&)> work, std::function<void(Outcome)> done);

  std::vector<OnlineSample> lastHour();
  Context& context() { return cx_; }
  // An operator is using the console: the figures are sampled while anyone has in the last hour,
  // so a server nobody watches (a benchmark's, say) spends nothing on them.
  void noteInUse() { lastUseMs_ = wallClockMs(); }

  // The chart shows an hour of samples (at most kMostSamples of them).
  static constexpr std::int64_t kHourMs = 60LL * 60 * 1000;
  static constexpr std::size_t kMostSamples = 3600;

 private:
  void scheduleSample();
  void sample();
  void takeSample();

  Context& cx_;
  boost::asio::thread_pool worker_{1};
  boost::asio::steady_timer timer_;
  std::mutex mutex_;
  std::deque<OnlineSample> samples_;
  // The day's scorers, one game per sample (so no sample costs the backend much): by game, for
  // the running contest day; `tallied_` counts the games looked at since that day began.
  std::string tallyDay_;
  std::vector<std::vector<std::string>> scorers_ = std::vector<std::vector<std::string>>(catalog::kGameCount);
  std::size_t nextGame_ = 0, tallied_ = 0;
  std::atomic<std::int64_t> lastUseMs_{0};
};

// Online players by game: the count per presence index of the records marked online.
OnlineSample countOnline(core::Service& service, std::int64_t nowMs);

}  // namespace zv::server::console
