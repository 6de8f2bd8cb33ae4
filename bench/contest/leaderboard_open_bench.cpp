// Opening a board in the hub against 100,000 players in the embedded backend: from the press of
// the board's button to the rows filled and the frame drawn. The whole app runs in this process
// (the hub scene, the embedded backend on its thread, the frame loop); the frame is drawn by the
// software renderer at the automation screenshot size, as nothing else draws in a headless run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "app/contest/leaderboard_board.h"
#include "app/scene/hub_scenes.h"
#include "backend/service.h"
#include "bench/backend/bench_support.h"
#include "platform/engine/world.h"
#include "platform/host/app_host.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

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

template <class T>
T* find(World& world, const std::string& name) {
  GameObject* o = world.findByPath("//" + name);
  return o ? o->getComponent<T>() : nullptr;
}

struct Hub {
  ScratchFolder folder{"contest-board"};
  std::unique_ptr<host::AppHost> host;
  app::LeaderboardBoard* board = nullptr;
  ui::Button* button = nullptr;
  GameObject* panel = nullptr;

  Hub() {
    seedPlayers(folder.path() / "backend");
    host::AppOptions o;
    o.headless = true;
    o.automation = true;
    o.clock = "2026-12-23T12:00:00Z";
    o.dataDir = (folder.path() / "device").string();
    o.backendDir = (folder.path() / "backend").string();
    o.seed = 7;
    host = std::make_unique<host::AppHost>(o);
    World& w = host->world();
    app::registerHubScenes(w);
    w.loadScene("menu");
    frames(10);
    // A new player registers through the account panel, as on a fresh install.
    find<ui::InputField>(w, "email_")->setText("bench@example.com");
    find<ui::InputField>(w, "password_")->setText("secret1");
    find<ui::Button>(w, "signup_bt")->click();
    for (int i = 0; i < 600 && (isActive("Profile_panel") || isActive("yukleniyor")); ++i) frames(1);
    frames(30);
    if (auto* close = w.findByPath("//gunluk_odul_panel/card/close_bt"))
      if (close->activeInHierarchy()) close->getComponent<ui::Button>()->click();
    board = w.findByPath("//firebase")->getComponent<app::LeaderboardBoard>();
    button = find<ui::Button>(w, "leaderboard_bt");
    panel = w.findByPath("//leaderboard_panel");
  }

  bool isActive(const std::string& name) {
    GameObject* o = host->world().findByPath("//" + name);
    return o && o->activeInHierarchy();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host->frame(host->simulatedFrameSeconds());
  }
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
  auto* render = RenderSystem::of(h.host->world());
  std::size_t drawnPixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.panel->setActive(false);
    h.frames(1);
    state.ResumeTiming();

    h.button->click();
    int frames = 0;
    while (h.board->pendingQueries() > 0 && frames < 10000) {
      h.frames(1);
      ++frames;
    }
    const render::Image drawn = render->renderToImage(h.host->world());
    drawnPixels = drawn.pixels.size();
    benchmark::DoNotOptimize(drawnPixels);
  }
  if (!h.panel->activeInHierarchy()) state.SkipWithError("the board did not open");
  state.counters["players"] = static_cast<double>(kPlayers);
}
BENCHMARK(BM_OpenBoardAgainst100kPlayers)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace zv::bench
