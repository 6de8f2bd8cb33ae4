// Opening a board in the hub against 100,000 players in the embedded backend: from the press of
// the board's button to the rows filled and the frame drawn. The whole app runs in this process
// (the hub scene, the embedded backend on its thread, the frame loop).
//
// Headless (the default), the frame is drawn by the software capture renderer at the automation
// screenshot size (540 × 960), as nothing else draws in a headless run. With ZV_BENCH_WINDOW=1
// (under a display, e.g. xvfb-run) the app runs in its window and the frame is the window's own,
// drawn by its accelerated renderer as on a player's desktop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/contest/leaderboard_board.h"
#include "backend/service.h"
#include "bench/backend/bench_support.h"
#include "bench/contest/signed_in_hub.h"
#include "platform/render/internal/scene/render_system.h"

namespace zv::bench {
namespace {

using backend::core::Json;

constexpr std::int64_t kPlayers = 100'000;

void seedPlayers(const std::filesystem::path& backendDir) {
  backend::core::Service service(benchOptions(backendDir));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> score(0, 50000);
  std::int64_t i = 0;
  service.bulkLoad("/users", [&](std::string& key, Json& value) {
    if (i == kPlayers) return false;
    char uid[32];
    std::snprintf(uid, sizeof uid, "u%027lld", static_cast<long long>(i));
    key = uid;
    value = Json{{"nickname", "player" + std::to_string(i)},
                 {"coin", 250},
                 {"createdAt", 1798027200000LL - i * 1000},
                 {"songorulme", 1798027200000LL - i * 60000},
                 {"stacktheblocks", score(rng)},
                 {"hexa", score(rng)}};
    if (i % 7 == 0) value["haftalik"] = 1;
    ++i;
    return true;
  });
}

bool windowed() {
  const char* w = std::getenv("ZV_BENCH_WINDOW");
  return w && std::string(w) == "1";
}

struct Hub {
  ScratchFolder folder{"contest-board"};
  std::unique_ptr<SignedInHub> session;
  app::LeaderboardBoard* board = nullptr;
  ui::Button* button = nullptr;
  GameObject* panel = nullptr;

  Hub() {
    seedPlayers(folder.path() / "backend");
    session = std::make_unique<SignedInHub>(folder.path(), !windowed());
    board = session->find<app::LeaderboardBoard>("firebase");
    button = session->find<ui::Button>("leaderboard_bt");
    panel = session->world().findByPath("//leaderboard_panel");
  }

  World& world() { return session->world(); }
  void frames(int n) { session->frames(n); }
};

Hub& hub() {
  static Hub h;
  return h;
}

void BM_OpenBoardAgainst100kPlayers(benchmark::State& state) {
  Hub& h = hub();
  if (!h.board || !h.button || !h.panel) {
    state.SkipWithError("the hub did not come up signed in");
    return;
  }
  auto* render = RenderSystem::of(h.world());
  if (windowed() && !render->drawsFrames()) {
    state.SkipWithError("no window could be opened");
    return;
  }
  std::size_t drawnPixels = 0;
  double queryMs = 0, drawMs = 0;
  int framesRun = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.panel->setActive(false);
    h.frames(1);
    state.ResumeTiming();

    const auto t0 = std::chrono::steady_clock::now();
    h.button->click();
    int frames = 0;
    while (h.board->pendingQueries() > 0 && frames < 10000) {
      h.frames(1);
      ++frames;
    }
    const auto t1 = std::chrono::steady_clock::now();
    // In a window the frame that took the answer has drawn the rows already; headless, the frame
    // is drawn by the capture renderer.
    if (!windowed()) {
      const render::Image drawn = render->renderToImage(h.world());
      drawnPixels = drawn.pixels.size();
      benchmark::DoNotOptimize(drawnPixels);
    }
    const auto t2 = std::chrono::steady_clock::now();
    queryMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    framesRun += frames;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["to_rows_ms"] = queryMs / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["frames"] = framesRun / n;
  if (!h.panel->activeInHierarchy()) state.SkipWithError("the board did not open");
  state.counters["players"] = static_cast<double>(kPlayers);
}
BENCHMARK(BM_OpenBoardAgainst100kPlayers)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace zv::bench

namespace zv::bench {
namespace {

// What the frame's drawing alone costs, with the board open and with the hub screen only.
void BM_DrawFrame(benchmark::State& state) {
  Hub& h = hub();
  const bool boardOpen = state.range(0) == 1;
  if (boardOpen) {
    h.button->click();
    while (h.board->pendingQueries() > 0) h.frames(1);
  } else {
    h.panel->setActive(false);
  }
  h.frames(2);
  auto* render = RenderSystem::of(h.world());
  for (auto _ : state) {
    if (windowed()) h.frames(1);
    else benchmark::DoNotOptimize(render->renderToImage(h.world()).pixels.size());
  }
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv::bench
