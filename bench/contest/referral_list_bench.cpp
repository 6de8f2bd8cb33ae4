// The referral list of a player whom 10,000 others named, in the hub with its panel open: the
// first listener call after sign-in (the whole list at once, as the profile load delivers it)
// and one change of one referred player's record (the list as a whole delivered again, one entry
// different). Each is timed from the listener call to the end of the frame that takes it; a frame
// with no change is timed beside it.
//
// The listener calls are made on the hub's referral component with results built here, so that
// the figures are the hub's; building a result from the payload (the backend client's share of a
// delivery) is timed on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/contest/referrals.h"
#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "bench/backend/bench_support.h"
#include "bench/contest/signed_in_hub.h"
#include "platform/backend/internal/snapshot.h"

namespace zv::bench {
namespace {

using backend::core::Json;
using Clock = std::chrono::steady_clock;

constexpr int kReferred = 10'000;
constexpr long long kNow = 1798027200000LL;  // the device clock of the run

// The referred players' whole records, as the query on `reference` delivers them (by id).
Json referredPayload(const std::string& referrer, int changed = -1) {
  Json children = Json::array();
  for (int i = 0; i < kReferred; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "r%027d", i);
    Json rec = {{"nickname", "friend" + std::to_string(i)},
                {"reference", referrer},
                {"createdAt", kNow - static_cast<long long>(i) * 37'000},
                {"songorulme", kNow - static_cast<long long>(i) * 60'000},
                {"coin", 250},
                {"stacktheblocks", i % 500},
                {"hexa", i % 300},
                {"match3030", i % 900},
                {"token", "fcm-token-of-" + std::to_string(i)}};
    if (i % 7 == 0) rec["haftalik"] = 1;
    if (i % 5 == 0) rec["isOnline"] = 1;
    if (i == changed) {
      rec["isOnline"] = 1;
      rec["nickname"] = "renamed" + std::to_string(i);
    }
    children.push_back(Json::array({id, std::move(rec)}));
  }
  return children;
}

struct Hub {
  ScratchFolder folder{"contest-referrals"};
  // The referral section is shown on Turkish systems.
  SignedInHub session{folder.path(), true, "tr"};
  app::ReferralDesk* desk = nullptr;
  Json payload, changedPayload;

  Hub() {
    GameObject* firebase = session.world().findByPath("//firebase");
    desk = firebase ? firebase->getComponent<app::ReferralDesk>() : nullptr;
    const std::string me = firebase ? firebase->getComponent<app::databasee>()->user_id : "";
    app::showPanel(session.world().findByPath("//myref_panel"));
    frames(20);
    payload = referredPayload(me);
    changedPayload = referredPayload(me, kReferred / 2);
  }

  void frames(int n) { session.frames(n); }
  bool ready() { return desk && session.isActive("myref_panel"); }
  static backend::Snapshot result(const Json& children) { return backend::Snapshot::ofChildren("users", children); }
};

Hub& hub() {
  static Hub h;
  return h;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_ReferralsFirstCall10k(benchmark::State& state) {
  Hub& h = hub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  const backend::Snapshot empty;
  double callMs = 0, frameMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.desk->my_reference(empty);
    h.frames(2);
    const backend::Snapshot all = Hub::result(h.payload);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    h.desk->my_reference(all);
    callMs += msSince(t0);
    const auto t1 = Clock::now();
    h.frames(1);
    frameMs += msSince(t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["listener_ms"] = callMs / n;
  state.counters["frame_ms"] = frameMs / n;
  state.counters["load_ms"] = (callMs + frameMs) / n;
  state.counters["referred"] = kReferred;
}
BENCHMARK(BM_ReferralsFirstCall10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReferralsOneChange10k(benchmark::State& state) {
  Hub& h = hub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  const backend::Snapshot before = Hub::result(h.payload), after = Hub::result(h.changedPayload);
  h.desk->my_reference(before);
  h.frames(3);
  double callMs = 0, frameMs = 0, quietMs = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const auto t0 = Clock::now();
    h.desk->my_reference(flip ? after : before);
    callMs += msSince(t0);
    const auto t1 = Clock::now();
    h.frames(1);
    frameMs += msSince(t1);
    state.PauseTiming();
    const auto t2 = Clock::now();
    h.frames(1);  // a frame with nothing delivered, for comparison
    quietMs += msSince(t2);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["listener_ms"] = callMs / n;
  state.counters["frame_ms"] = frameMs / n;
  state.counters["quiet_frame_ms"] = quietMs / n;
  // What the change adds to the frame that takes it.
  state.counters["change_ms"] = (callMs + frameMs - quietMs) / n;
  state.counters["referred"] = kReferred;
}
BENCHMARK(BM_ReferralsOneChange10k)->Unit(benchmark::kMillisecond)->Iterations(200);

// The backend client's share of one delivery: the result built from the payload it received.
void BM_ResultFromPayload10k(benchmark::State& state) {
  const Json payload = referredPayload("someone");
  for (auto _ : state) {
    Json copy = payload;
    benchmark::DoNotOptimize(Hub::result(std::move(copy)).childrenCount());
  }
}
BENCHMARK(BM_ResultFromPayload10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv::bench
