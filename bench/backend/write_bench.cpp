// Acknowledged single-child writes through the app's client (one at a time, and with many in
// flight as the group commit batches them), and the delay from a write to a listener's callback.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/backend/bench_support.h"
#include "platform/backend/internal/embedded_backend.h"

namespace zv::bench {
namespace {

// Member order matters: the folder must exist before the backend takes its path, and on
// destruction the client goes first, then the backend, the queue and last the folder.
struct SignedIn {
  explicit SignedIn(const std::string& name) : folder(name), embedded(benchOptions(folder.path())) {
    client = embedded.connect(queue);
    auto signUp = client->auth().createUser("bench@example.com", "secret1");
    pumpUntil([&] { return signUp.done(); });
    uid = signUp.result().value().userId;
    auto nick = client->database().reference("/users/" + uid + "/nickname").set("bench");
    pumpUntil([&] { return nick.done(); });
  }
  // Runs queued work on the calling thread until the condition holds, yielding when the queue was
  // empty. The condition is tested first, so one that already holds drains nothing, and one that
  // never holds loops forever.
  template <class F>
  void pumpUntil(F done) {
    while (!done())
      if (queue.drain() == 0) std::this_thread::yield();
  }
  ScratchFolder folder;
  MainThreadQueue queue;
  backend::EmbeddedBackend embedded;
  std::unique_ptr<backend::Client> client;
  std::string uid;
};

void BM_AcknowledgedWrites_OneAtATime(benchmark::State& state) {
  SignedIn app("writes-serial");
  auto coin = app.client->database().reference("/users/" + app.uid + "/coin");
  std::int32_t n = 0;
  for (auto _ : state) {
    // Counting up gives every write a value different from the one before it.
    auto pending = coin.set(++n);
    app.pumpUntil([&] { return pending.done(); });
    if (!pending.result().isCompleted()) state.SkipWithError("write refused");
  }
  state.SetItemsProcessed(state.iterations());
}
// Wall time, so that waiting for work done on other threads counts.
BENCHMARK(BM_AcknowledgedWrites_OneAtATime)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AcknowledgedWrites_Pipelined(benchmark::State& state) {
  SignedIn app("writes-pipelined");
  auto coin = app.client->database().reference("/users/" + app.uid + "/coin");
  const int inFlight = static_cast<int>(state.range(0));
  std::int32_t n = 0;
  int outstanding = 0;
  std::int64_t acknowledged = 0;
  for (auto _ : state) {
    // The callback refers to this function's locals, so every write must be answered before they
    // go out of scope.
    coin.set(++n).then([&](const backend::Completion<void>& c) {
      --outstanding;
      acknowledged += c.isCompleted();
    });
    ++outstanding;
    // With 64 allowed, the first 63 writes pass straight through; the 64th waits until one answer
    // brings the number down to 63.
    app.pumpUntil([&] { return outstanding < inFlight; });
  }
  // Up to 63 answers are collected here, after the timed loop, so their wait is not in the figure.
  app.pumpUntil([&] { return outstanding == 0; });
  if (acknowledged != state.iterations()) state.SkipWithError("some writes were refused");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AcknowledgedWrites_Pipelined)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One player writes, another player's app hears it through its listener.
void BM_WriteToListenerCallback(benchmark::State& state) {
  SignedIn writer("listener-delay");
  // The reader shares the writer's queue, so one pump serves both clients.
  auto reader = writer.embedded.connect(writer.queue);
  auto signIn = reader->auth().createUser("reader@example.com", "secret1");
  writer.pumpUntil([&] { return signIn.done(); });
  std::int64_t seen = -1;
  // A missing or non-integer coin reads as -1, which no write below uses, since they start at 1.
  auto listener = reader->database().reference("/users/" + writer.uid + "/coin").listen([&](const backend::Snapshot& s) {
    seen = s.valueInt(-1);
  });
  writer.pumpUntil([&] { return seen == -1 || seen >= 0; });
  auto coin = writer.client->database().reference("/users/" + writer.uid + "/coin");
  std::int32_t n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    coin.set(++n);
    // Waits for the listener to report this very value, not for the write's own acknowledgement.
    writer.pumpUntil([&] { return seen == n; });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_WriteToListenerCallback)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace zv::bench
