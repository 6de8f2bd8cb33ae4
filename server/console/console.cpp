#include "server/console/console.h"

#include "backend/error_texts.h"
#include "backend/record_fields.h"
#include "server/console/console_pages.h"

namespace zv::server::console {

namespace {
// The daily figures are counted less often than the chart is sampled: they walk the score lists.
constexpr std::int64_t kTallyIntervalMs = 60000;
}  // namespace

std::shared_ptr<Console> Console::create(Context& cx) {
  auto console = std::make_shared<Console>(cx);
  console->scheduleSample();
  return console;
}

Console::Console(Context& cx) : cx_(cx), timer_(worker_.get_executor()) {}

Console::~Console() {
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
  try {
    const bool tally = wallClockMs() - lastTallyMs_ >= kTallyIntervalMs;
    auto taken = cx_.host->call([tally](core::Service& s) {
      if (tally) recordDailyTally(s);
      return countOnline(s, s.now());
    });
    if (tally) lastTallyMs_ = wallClockMs();
    std::lock_guard lock(mutex_);
    samples_.push_back(std::move(taken));
    while (samples_.size() > kSamplesKept) samples_.pop_front();
  } catch (const std::exception& e) {
    if (!cx_.stopping) cx_.log(std::string("zorvana-server: console: sampling failed: ") + e.what());
  }
  if (cx_.stopping) return;
  timer_.expires_after(std::chrono::milliseconds(kSampleIntervalMs));
  timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) sample();
  });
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
    if (!where.is_number_integer()) continue;
    if (auto game = catalog::gameByPresenceIndex(where.get<int>())) {
      for (std::size_t i = 0; i < catalog::kGameCount; ++i)
        if (catalog::kGames[i].key == game->key) ++out.perGame[i];
    }
  }
  return out;
}

}  // namespace zv::server::console
