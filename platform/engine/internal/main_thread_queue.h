// Work handed to the main thread: callbacks posted from any thread (a backend worker, an HTTP
// request) run on the main thread when the frame loop drains the queue, between frames.
// Posting never runs the callback inside the poster's call, even on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace zv {

class MainThreadQueue {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }

  // Runs what was posted before this call; work posted while draining waits for the next drain,
  // so a callback that posts again cannot starve the frame.
  std::size_t drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch) work();
    return batch.size();
  }

  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace zv
