// The referral list of a player whom 10,000 others named, in the hub with its panel open: the
// first listener call after sign-in (the whole list at once, as the profile load delivers it)
// and one change of one referred player's record (the list as a whole delivered again, one entry
// different). Each is timed from the listener call to the end of the frame that takes it; a frame
// with no change is timed beside it.
//
// The listener calls are made on the hub's referral component with results built here, so that
// the figures are the hub's; building a result from the payload (the backend client's share of a
// delivery) is timed on its own. "AsChanges" hands the list the result the backend client keeps,
// which names the players that changed. The "ThroughBackend" cases time the whole way instead: the
// referred players stored in the embedded backend (written by a second core on the same data
// folder, as another process would), the hub's own listener, and every frame until the list
// shows the change; their frame figures are what the main thread spent on top of a quiet frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/contest/referrals.h"
#include "app/shell/databasee.h"
#include "app/shell/panel_motion.h"
#include "backend/child_changes.h"
#include "backend/service.h"
#include "bench/backend/bench_support.h"
#include "bench/contest/signed_in_hub.h"
#include "platform/backend/internal/snapshot.h"
#include "platform/ui/internal/text.h"

namespace zv::bench {
namespace {

using backend::core::Json;
using Clock = std::chrono::steady_clock;

constexpr int kReferred = 10'000;
constexpr long long kNow = 1798027200000LL;  // the device clock of the run

std::string referredId(int i) {
  char id[32];
  std::snprintf(id, sizeof id, "r%027d", i);
  return id;
}

Json referredRecord(const std::string& referrer, int i) {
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
  return rec;
}

// The referred players' whole records, as the query on `reference` delivers them (by id).
Json referredPayload(const std::string& referrer, int changed = -1) {
  Json children = Json::array();
  for (int i = 0; i < kReferred; ++i) {
    const std::string id = referredId(i);
    Json rec = referredRecord(referrer, i);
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

// Listener calls one after another, each result from `next` (made outside the timing), each
// timed with the frame that takes it beside a frame with nothing delivered.
void timeChanges(benchmark::State& state, Hub& h, const std::function<backend::Snapshot()>& next) {
  h.desk->my_reference(next());
  h.frames(3);
  double callMs = 0, frameMs = 0, quietMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const backend::Snapshot result = next();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    h.desk->my_reference(result);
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

void BM_ReferralsOneChange10k(benchmark::State& state) {
  Hub& h = hub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  const backend::Snapshot before = Hub::result(h.payload), after = Hub::result(h.changedPayload);
  bool flip = true;
  timeChanges(state, h, [&] {
    flip = !flip;
    return flip ? after : before;
  });
}
BENCHMARK(BM_ReferralsOneChange10k)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same change as the backend client delivers it: the result it keeps, with the one changed
// player named, so that the list looks at that player only.
void BM_ReferralsOneChangeAsChanges10k(benchmark::State& state) {
  Hub& h = hub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  const auto ordered = [](const Json& wire) {
    backend::core::OrderedChildren out;
    for (const Json& pair : wire) out.emplace_back(pair[0].get<std::string>(), pair[1]);
    return out;
  };
  const backend::core::OrderedChildren a = ordered(h.payload), b = ordered(h.changedPayload);
  const Json forth = backend::core::childChanges(a, b), back = backend::core::childChanges(b, a);
  std::shared_ptr<const backend::QueryResult> kept;
  bool flip = true;
  timeChanges(state, h, [&] {
    flip = !flip;
    kept = kept ? kept->applied(flip ? forth : back) : backend::QueryResult::fromChildren(h.payload);
    return backend::Snapshot::ofResult("users", kept);
  });
}
BENCHMARK(BM_ReferralsOneChangeAsChanges10k)->Unit(benchmark::kMillisecond)->Iterations(200);

// The backend client's share of one delivery: the result built from the payload it received.
void BM_ResultFromPayload10k(benchmark::State& state) {
  const Json payload = referredPayload("someone");
  for (auto _ : state) {
    Json copy = payload;
    benchmark::DoNotOptimize(Hub::result(std::move(copy)).childrenCount());
  }
}
BENCHMARK(BM_ResultFromPayload10k)->Unit(benchmark::kMillisecond);

// --- The whole way through the backend ---

struct LiveHub {
  ScratchFolder folder{"contest-referrals-live"};
  SignedInHub session{folder.path(), true, "tr"};
  std::unique_ptr<backend::core::Service> writer;  // another process's view of the same folder
  GameObject* content = nullptr;
  std::string me;
  double quietMs = 0;

  LiveHub() {
    GameObject* firebase = session.world().findByPath("//firebase");
    if (!firebase) return;
    me = firebase->getComponent<app::databasee>()->user_id;
    content = session.world().findByPath("//content_myref");
    app::showPanel(session.world().findByPath("//myref_panel"));
    session.frames(20);
    auto options = benchOptions(folder.path() / "backend");
    options.clock = [] { return kNow; };
    writer = std::make_unique<backend::core::Service>(options);
    quietMs = quietFrameMs();
  }
  bool ready() { return writer && content && !me.empty() && session.isActive("myref_panel"); }

  double frameMs() {
    const auto t0 = Clock::now();
    session.frames(1);
    return msSince(t0);
  }
  double quietFrameMs() {
    double sum = 0;
    for (int i = 0; i < 30; ++i) sum += frameMs();
    return sum / 30;
  }
  // The nickname the list shows for that player, or "" while no row shows them.
  std::string shownNickname(const std::string& id) {
    for (Transform* c : content->transform().children()) {
      Transform* idText = c->find("userid");
      if (!c->gameObject().activeSelf() || !idText) continue;
      if (idText->gameObject().getComponent<ui::Text>()->text() != id) continue;
      Transform* nick = c->find("nickname");
      return nick ? nick->gameObject().getComponent<ui::Text>()->text() : "";
    }
    return {};
  }
  struct Delivery {
    double mainThreadMs = 0;    // over quiet frames, summed over the frames until it showed
    double deliveryFrameMs = 0;  // the frame that showed it, over a quiet one
    double worstFrameMs = 0;
    double latencyMs = 0;     // from the write to the frame that showed it
    bool shown = false;
  };
  // Frames, paced at 60 a second as on a device, until the list shows `nickname` for the player
  // (bounded: 10 s).
  Delivery await(const std::string& id, const std::string& nickname, Clock::time_point written) {
    Delivery d;
    for (int i = 0; i < 600 && msSince(written) < 10'000; ++i) {
      const auto start = Clock::now();
      const double ms = frameMs();
      std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
      d.mainThreadMs += ms - quietMs;
      d.worstFrameMs = std::max(d.worstFrameMs, ms);
      if (shownNickname(id) == nickname) {
        d.deliveryFrameMs = ms - quietMs;
        d.latencyMs = msSince(written);
        d.shown = true;
        break;
      }
    }
    return d;
  }
};

LiveHub& liveHub() {
  static LiveHub h;
  return h;
}

// The profile load's share: the 10,000 referred players arriving at once in an open list.
void BM_ReferralsFirstLoadThroughBackend10k(benchmark::State& state) {
  LiveHub& h = liveHub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  for (auto _ : state) {
    int i = 0;
    h.writer->bulkLoad("/users", [&](std::string& key, Json& value) {
      if (i == kReferred) return false;
      key = referredId(i);
      value = referredRecord(h.me, i);
      ++i;
      return true;
    });
    const auto written = Clock::now();
    const LiveHub::Delivery d = h.await(referredId(0), "friend0", written);
    if (!d.shown) state.SkipWithError("the list never showed the referred players");
    state.counters["main_thread_ms"] = d.mainThreadMs;
    state.counters["delivery_frame_ms"] = d.deliveryFrameMs;
    state.counters["worst_frame_ms"] = d.worstFrameMs;
    state.counters["latency_ms"] = d.latencyMs;
  }
  state.counters["quiet_frame_ms"] = h.quietMs;
  state.counters["referred"] = kReferred;
}
BENCHMARK(BM_ReferralsFirstLoadThroughBackend10k)->Unit(benchmark::kMillisecond)->Iterations(1);

// One referred player renamed, the newest (whose row is in view): what that costs the frames.
void BM_ReferralsOneChangeThroughBackend10k(benchmark::State& state) {
  LiveHub& h = liveHub();
  if (!h.ready()) {
    state.SkipWithError("the hub did not come up signed in with the referral panel open");
    return;
  }
  const std::string id = referredId(0);
  double mainMs = 0, deliveryMs = 0, worstMs = 0, latencyMs = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string nickname = "renamed" + std::to_string(n);
    h.writer->operatorWrite("/users/" + id + "/nickname", nickname);
    const LiveHub::Delivery d = h.await(id, nickname, Clock::now());
    if (!d.shown) {
      state.SkipWithError("the list never showed the change");
      return;
    }
    mainMs += d.mainThreadMs;
    deliveryMs += d.deliveryFrameMs;
    worstMs = std::max(worstMs, d.worstFrameMs);
    latencyMs += d.latencyMs;
    ++n;
  }
  state.counters["main_thread_ms"] = mainMs / n;
  state.counters["delivery_frame_ms"] = deliveryMs / n;
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["latency_ms"] = latencyMs / n;
  state.counters["quiet_frame_ms"] = h.quietMs;
  state.counters["referred"] = kReferred;
}
BENCHMARK(BM_ReferralsOneChangeThroughBackend10k)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace zv::bench
