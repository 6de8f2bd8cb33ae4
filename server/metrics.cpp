/*
 * Gathers request counts and latencies from many threads and prints them, together with the public
 * connection, listener and contest numbers, as Prometheus text. observeRequest() touches one
 * total, one sum and at most one bucket; render() turns the separate buckets into the running
 * totals that the format wants. No lock is taken, so a scrape may catch a request that is half
 * recorded.
 */
#include "server/metrics.h"

#include <sstream>

namespace zv::server {

void Metrics::observeRequest(std::chrono::steady_clock::duration latency) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(latency).count();
  const double seconds = static_cast<double>(micros) / 1e6;
  requests_.fetch_add(1, std::memory_order_relaxed);
  latencyMicros_.fetch_add(static_cast<std::uint64_t>(micros), std::memory_order_relaxed);
  // Buckets are kept cumulative at render time: each observation lands in its first bucket only.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // A 3 ms request is 0.003 s, above 0.0025, so it lands in the 0.005 bucket alone. One of 3 s
    // fits no bucket and shows only in the total, which render() prints as +Inf.
    if (seconds <= kBuckets[i]) {
      buckets_[i].fetch_add(1, std::memory_order_relaxed);
      break;
    }
  }
}

std::string Metrics::render() const {
  std::ostringstream out;
  out << "# HELP zorvana_connections WebSocket links and event streams open now.\n"
         "# TYPE zorvana_connections gauge\n"
      << "zorvana_connections " << connections.load() << "\n"
      << "# HELP zorvana_listeners Database listeners registered over the network now.\n"
         "# TYPE zorvana_listeners gauge\n"
      << "zorvana_listeners " << listeners.load() << "\n"
      << "# HELP zorvana_contest_closes_total Daily contest closes this process carried out.\n"
         "# TYPE zorvana_contest_closes_total counter\n"
      << "zorvana_contest_closes_total " << contestCloses.load() << "\n";
  // Buckets first: the total read after them is never below their sum, as the format requires.
  std::array<std::uint64_t, kBuckets.size()> counts{};
  for (std::size_t i = 0; i < kBuckets.size(); ++i) counts[i] = buckets_[i].load();
  const std::uint64_t total = requests_.load();
  out << "# HELP zorvana_requests_total Backend requests answered (WebSocket and REST).\n"
         "# TYPE zorvana_requests_total counter\n"
      << "zorvana_requests_total " << total << "\n"
      << "# HELP zorvana_request_duration_seconds Time from a request's arrival to its reply.\n"
         "# TYPE zorvana_request_duration_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Counts of 2, 0 and 1 in the first three buckets print as 2, 2 and 3.
    cumulative += counts[i];
    out << "zorvana_request_duration_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << cumulative << "\n";
  }
  out << "zorvana_request_duration_seconds_bucket{le=\"+Inf\"} " << total << "\n"
      << "zorvana_request_duration_seconds_sum " << static_cast<double>(latencyMicros_.load()) / 1e6 << "\n"
      << "zorvana_request_duration_seconds_count " << total << "\n";
  return out.str();
}

}  // namespace zv::server
