// Hosts the core inside the app's process: one worker thread owns the Service and carries out
// requests from any number of links in order, committing each batch of queued requests at once
// (group commit: a write is acknowledged only after its batch is durable). Between batches it
// runs the core's due work.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

#include "backend/link.h"
#include "backend/service.h"

namespace zv::backend::core {

class EmbeddedHost {
 public:
  // Opens the data folder on the calling thread, so a folder that cannot be used throws here.
  explicit EmbeddedHost(ServiceOptions options, std::chrono::milliseconds tickInterval = std::chrono::milliseconds(20));
  // shutdown().
  ~EmbeddedHost();
  EmbeddedHost(const EmbeddedHost&) = delete;
  EmbeddedHost& operator=(const EmbeddedHost&) = delete;

  // A new connection. Links may outlive the host; their requests then fail as disconnected.
  std::unique_ptr<Link> connect(SessionKind kind = SessionKind::Device);

  // Runs work on the worker between batches and waits for its result (exceptions come back to
  // the caller). For operator access; never call it from a link's handler.
  template <class F>
  auto call(F&& work) -> std::invoke_result_t<F&, Service&>;

  // Carries out what is queued, ends every connection cleanly (the process is ending), stops the
  // worker. Safe to call more than once.
  void shutdown();

  struct Shared;

 private:
  void post(std::function<void(Service&)> work);
  void run(std::unique_ptr<Service> service, std::chrono::milliseconds tickInterval);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

template <class F>
auto EmbeddedHost::call(F&& work) -> std::invoke_result_t<F&, Service&> {
  using Result = std::invoke_result_t<F&, Service&>;
  auto task = std::make_shared<std::packaged_task<Result(Service&)>>(std::forward<F>(work));
  std::future<Result> result = task->get_future();
  post([task](Service& s) { (*task)(s); });
  return result.get();
}

}  // namespace zv::backend::core
