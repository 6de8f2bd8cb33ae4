/*
 * A single worker thread carries both the console's backend calls and its sampling loop, so the
 * two take turns. Sampling rearms a timer whose handler is the next sample. Each reading feeds two
 * things: the hour of online counts, which lastHour copies out under the mutex, and the contest
 * day's tally, which the worker alone touches and so needs no lock.
 */
#include "server/console/console.h"

#include <algorithm>
#include <set>

#include "backend/error_texts.h"
#include "backend/record_fields.h"
#include "server/console/console_pages.h"

namespace zv::server::console {

std::shared_ptr<Console> Console::create(Context& cx) {
  auto console = std::make_shared<Console>(cx);
  console->scheduleSample();
  return console;
}

Console::Console(Context& cx) : cx_(cx), timer_(worker_.get_executor()) {}

Console::~Console() {
  // Work posted to the worker holds a bare this, so the thread must have ended before the members
  // are destroyed.
  worker_.stop();
  worker_.join();
}

void Console::run(std::function<Json(core::Service&)> work, std::function<void(Outcome)> done) {
  boost::asio::post(worker_, [this, work = std::move(work), done = std::move(done)]() mutable {
    Outcome outcome;
    try {
      outcome.value = cx_.host->call(work);
      outcome.ok = true;
    } catch (const core::RequestError& e) {
      outcome.error = e.what();
    } catch (const std::exception& e) {
      // The operator gets a general text for unexpected failures; the detail goes to the log
      // alone.
      cx_.log(std::string("zorvana-server: console: ") + e.what());
      outcome.error = std::string(core::errors::kStorageFailed);
    }
    done(std::move(outcome));
  });
}

std::vector<OnlineSample> Console::lastHour() {
  std::lock_guard lock(mutex_);
  return {samples_.begin(), samples_.end()};
}

void Console::scheduleSample() {
  boost::asio::post(worker_, [this] { sample(); });
}

void Console::sample() {
  if (cx_.stopping) return;
  // lastUseMs_ starts at 0, so nothing is sampled until noteInUse is first called; the timer keeps
  // running meanwhile, which lets sampling resume by itself.
  if (wallClockMs() - lastUseMs_ < kHourMs) takeSample();
  if (cx_.stopping) return;
  timer_.expires_after(std::chrono::milliseconds(std::max<std::int64_t>(cx_.settings.consoleSampleMs, 100)));
  timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) sample();
  });
}

void Console::takeSample() {
  try {
    struct Taken {
      OnlineSample online;
      std::string day;
      std::vector<std::string> scorers;
    };
    // nextGame_ moves on only after the backend call succeeds, so a failed sample looks at the
    // same game again next time.
    const std::size_t game = nextGame_;
    Taken taken = cx_.host->call([game](core::Service& s) {
      return Taken{countOnline(s, s.now()), runningContestDay(s), scorersOf(s, catalog::kGames[game].key)};
    });
    {
      std::lock_guard lock(mutex_);
      samples_.push_back(std::move(taken.online));
      // The sample just added is never older than this limit, so the loop stops before the deque
      // runs empty.
      const std::int64_t since = samples_.back().atMs - kHourMs;
      while (samples_.size() > kMostSamples || samples_.front().atMs < since) samples_.pop_front();
    }
    if (taken.day != tallyDay_) {  // a new contest day: its figures start from nothing
      tallyDay_ = taken.day;
      for (auto& s : scorers_) s.clear();
      tallied_ = 0;
    }
    scorers_[game] = std::move(taken.scorers);
    nextGame_ = (game + 1) % scorers_.size();
    // With three games, the first two samples of a day return here; the third and each later one
    // store the tally. The round may begin at any game, since as many samples in a row as there
    // are games cover them all.
    if (++tallied_ < scorers_.size()) return;  // not every game looked at yet today
    std::set<std::string> players;
    std::int64_t scores = 0;
    for (const auto& uids : scorers_) {
      scores += static_cast<std::int64_t>(uids.size());
      // A player with scores in two games adds 2 to scores but 1 to players, as the set keeps each
      // uid once.
      players.insert(uids.begin(), uids.end());
    }
    cx_.host->call([day = tallyDay_, n = static_cast<std::int64_t>(players.size()), scores](core::Service& s) {
      storeDailyTally(s, day, n, scores);
      return 0;
    });
  } catch (const std::exception& e) {
    if (!cx_.stopping) cx_.log(std::string("zorvana-server: console: sampling failed: ") + e.what());
  }
}

OnlineSample countOnline(core::Service& service, std::int64_t nowMs) {
  namespace fields = core::fields;
  OnlineSample out;
  out.atMs = nowMs;
  out.perGame.assign(catalog::kGameCount, 0);
  core::TreeQuery online{std::string(fields::kIsOnline), Json(1), std::nullopt};
  for (const auto& [uid, record] : service.operatorQuery("/users", online)) {
    ++out.online;
    const Json where = record.is_object() ? record.value("where", Json()) : Json();
    // A player whose place is missing or matches no game still counts as online, so the perGame
    // figures may add up to less than the total.
    if (!where.is_number_integer()) continue;
    if (auto game = catalog::gameByPresenceIndex(where.get<int>())) {
      for (std::size_t i = 0; i < catalog::kGameCount; ++i)
        if (catalog::kGames[i].key == game->key) ++out.perGame[i];
    }
  }
  return out;
}

}  // namespace zv::server::console
