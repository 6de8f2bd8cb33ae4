// The server's counters, read by GET /metrics in the Prometheus text format. Updated from every
// I/O thread, so all of it is atomic; a scrape sees each number as of a moment, not all of them
// as of the same moment, which is what the format promises anyway.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace zv::server {

class Metrics {
 public:
  // Upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

  std::atomic<std::int64_t> connections{0};  // WebSockets and event streams open now
  std::atomic<std::int64_t> listeners{0};
  std::atomic<std::int64_t> contestCloses{0};

  void observeRequest(std::chrono::steady_clock::duration latency);
  std::string render() const;

 private:
  std::atomic<std::uint64_t> requests_{0};
  std::atomic<std::uint64_t> latencyMicros_{0};
  std::array<std::atomic<std::uint64_t>, kBuckets.size()> buckets_{};
};

}  // namespace zv::server
