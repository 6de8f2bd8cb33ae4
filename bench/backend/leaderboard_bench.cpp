// The leaderboard query: the last 100 of `users` ordered by a game key, over stores of 10,000 to
// 1,000,000 records, through the core's request boundary (no thread hop) and, for 100,000
// records, through the app's client as the hub calls it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "bench/backend/bench_support.h"
#include "platform/backend/internal/embedded_backend.h"

namespace zv::bench {
namespace {

using backend::core::Json;
using backend::core::Service;
using backend::core::ServiceCall;

// Members are destroyed in reverse order, so the service goes before the folder its store lives in
// is deleted.
struct Fixture {
  std::unique_ptr<ScratchFolder> folder;
  std::unique_ptr<Service> service;
  backend::core::SessionId session = 1;
};

// Builds a store once per record count and keeps it for the whole process: the benchmark library
// may call a benchmark several times while it settles the iteration count, and each call would
// otherwise fill the store again. Map nodes don't move, so a returned reference stays good when
// other sizes are added.
Fixture& fixtureFor(std::int64_t records) {
  static std::map<std::int64_t, Fixture> fixtures;
  Fixture& f = fixtures[records];
  if (f.service) return f;
  f.folder = std::make_unique<ScratchFolder>("board" + std::to_string(records));
  f.service = std::make_unique<Service>(benchOptions(f.folder->path()));
  auto t0 = std::chrono::steady_clock::now();
  fillUsers(*f.service, records);
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr, "built %lld records in %.1f s\n", static_cast<long long>(records), seconds);
  // The timed queries run on this same session, so it is opened and signed up here, once per
  // store.
  f.service->openSession(f.session, [](Json) {});
  std::vector<ServiceCall> signUp = {
      {f.session, {{"op", "auth.create"}, {"email", "bench@example.com"}, {"password", "secret1"}}, [](Json) {}}};
  f.service->handle(signUp);
  return f;
}

void BM_Last100ByGameKey_Core(benchmark::State& state) {
  Fixture& f = fixtureFor(state.range(0));
  Json request = {{"op", "db.get"}, {"path", "/users"}, {"query", {{"orderByChild", "stacktheblocks"}, {"limitToLast", 100}}}};
  std::size_t delivered = 0;
  for (auto _ : state) {
    // The call list and its copy of the request are built inside the timed loop, so their cost is
    // part of the figure.
    std::vector<ServiceCall> calls = {{f.session, request, [&](Json r) { delivered = r["value"]["children"].size(); }}};
    f.service->handle(calls);
  }
  // Checks the last iteration's reply; with no reply at all the count stays 0 and the run is
  // reported as failed too.
  if (delivered != 100) state.SkipWithError("the query did not return 100 records");
  state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Last100ByGameKey_Core)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_Last100ByGameKey_Client(benchmark::State& state) {
  ScratchFolder folder("board-client");
  {
    // The inner scope ends the seeding service before the embedded backend opens the same folder.
    Service seed(benchOptions(folder.path()));
    fillUsers(seed, state.range(0));
  }
  MainThreadQueue queue;
  backend::EmbeddedBackend embedded(benchOptions(folder.path()));
  auto client = embedded.connect(queue);
  auto signUp = client->auth().createUser("bench@example.com", "secret1");
  while (!signUp.done()) queue.drain();
  auto board = client->database().reference("/users").orderByChild("stacktheblocks").limitToLast(100);
  for (auto _ : state) {
    auto pending = board.get();
    // The reply is seen only by draining the queue on this thread, so the figure includes the way
    // through the client and back.
    while (!pending.done())
      if (queue.drain() == 0) std::this_thread::yield();
    benchmark::DoNotOptimize(pending.result().value().childrenCount());
  }
}
BENCHMARK(BM_Last100ByGameKey_Client)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv::bench
