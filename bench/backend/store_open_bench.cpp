// What the quick check costs when a backend opens: the whole open of the core (host lock, schema,
// the quick check, due work) over a store of 100,000 records, beside the same database opened
// without the check, so the difference is the check itself.
#include <benchmark/benchmark.h>

#include "backend/sqlite_db.h"
#include "backend/store_damage.h"
#include "bench/backend/bench_support.h"

namespace zv::bench {
namespace {

using backend::core::Service;
using backend::core::SqliteDb;

const ScratchFolder& storeOf(std::int64_t records) {
  static ScratchFolder folder("open" + std::to_string(records));
  static bool filled = false;
  if (!filled) {
    Service seed(benchOptions(folder.path()));
    fillUsers(seed, records);
    filled = true;
  }
  return folder;
}

void BM_OpenService_QuickCheck(benchmark::State& state) {
  const ScratchFolder& folder = storeOf(state.range(0));
  for (auto _ : state) {
    Service service(benchOptions(folder.path()));
    benchmark::DoNotOptimize(service.now());
  }
  state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenService_QuickCheck)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_OpenDatabase(benchmark::State& state) {
  const auto file = backend::core::storeFile(storeOf(state.range(0)).path());
  const bool check = state.range(1) != 0;
  for (auto _ : state) {
    SqliteDb db(file, check ? SqliteDb::Open::CheckedStore : SqliteDb::Open::Plain);
    benchmark::DoNotOptimize(db.raw());
  }
  state.SetLabel(check ? "with quick check" : "without check");
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_OpenDatabase)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv::bench
