// The shared server's judgement of what devices write, and the operators' review of what it held.
// Devices compute scores and balances and write them as plain numbers; here the server compares
// them with what it saw itself (play time by its own clock, the reward rules since the last
// accepted balance) and holds what they cannot explain. Nothing is refused: a held value is
// stored, so the hub's writes never fail for it.
#include <algorithm>
#include <fstream>

#include "backend/audit_log.h"
#include "backend/error_texts.h"
#include "backend/plausibility.h"
#include "backend/record_fields.h"
#include "backend/service.h"
#include "backend/stored_counts.h"
#include "backend/utc_calendar.h"

namespace zv::backend::core {

namespace {
Path userField(const std::string& uid, std::string_view field) {
  return Path().child(fields::kUsers).child(uid).child(field);
}

// How far back the review shows a player's visits.
constexpr std::int64_t kMostVisitsShown = 200;
constexpr std::int64_t kLedgerLinesShown = 50;
// Visits older than this serve no judgement or review any more.
constexpr std::int64_t kVisitsKeptMs = 7 * kDayMs;

bool isCredit(const char* cause) {
  return std::string_view(cause) == kCoinByReferral || std::string_view(cause) == kCoinByPromo;
}
}  // namespace

void Service::judgeAppWrite(Session& s, const std::string& field, const Json& before, const Json& value) {
  if (field == "where") {
    const int index = value.get<int>();
    if (auto game = catalog::gameByPresenceIndex(index))
      playTime_.enter(s.user->uid, game->key, s.connectionId, clock_());
    else
      playTime_.leave(s.user->uid, clock_());
  } else if (field == fields::kCoin) {
    judgeCoins(s, before, value);
  } else if (auto game = catalog::gameByKey(field)) {
    judgeScore(s, *game, before, value);
  }
}

void Service::judgeScore(Session& s, const catalog::GameInfo& game, const Json& before, const Json& value) {
  const std::string& uid = s.user->uid;
  const std::string key(game.key);
  const std::int64_t now = clock_();
  const std::int64_t score = value.get<std::int64_t>();
  std::optional<ScoreHold> open = scoreHolds_.heldFor(uid, key);
  if (!open && before == value) return;  // nothing new: the hub uploads every key at each visit
  const std::int64_t from = latestContestClose(now) - (options_.plausibility.scoreWindowDays - 1) * kDayMs;
  const std::int64_t played = score > 0 ? playTime_.playedMs(uid, key, from, now) : 0;
  const std::int64_t allowed = allowedScore(game, played, options_.plausibility);
  if (!options_.plausibility.judgementRecord.empty() && score > 0) {
    std::ofstream(options_.plausibility.judgementRecord, std::ios::app)
        << Json{{"game", key}, {"score", score}, {"playedMs", played}, {"allowed", allowed}, {"held", score > allowed}}.dump()
        << "\n";
  }
  if (score <= 0 || score <= allowed) {
    // A held score uploaded again after enough play (or replaced by a plausible one) counts now.
    if (open) scoreHolds_.decide(open->id, kReplaced, now, "upload");
    return;
  }
  if (open && open->score == score) return;  // still held, as it was
  if (open) scoreHolds_.decide(open->id, kReplaced, now, "upload");
  ScoreHold hold;
  hold.uid = uid;
  hold.game = key;
  hold.score = score;
  hold.contestDay = utcDate(latestContestClose(now) + kDayMs);
  hold.heldMs = now;
  hold.playedMs = played;
  hold.allowed = allowed;
  hold.connection = s.connectionId;
  scoreHolds_.add(hold);
  log("backend: held a score of " + std::to_string(score) + " in " + key + " for " + uid + " (" +
      std::to_string(played / 1000) + " s of play allow " + std::to_string(allowed) + ")");
}

void Service::judgeCoins(Session& s, const Json& before, const Json& value) {
  if (before == value) return;
  const std::string& uid = s.user->uid;
  const std::int64_t now = clock_();
  const std::int64_t written = value.get<std::int64_t>();
  const PlausibilitySettings& rules = options_.plausibility;
  // Until the server has judged a player's coins, the balance it finds in the record counts as
  // accepted: it was there before anyone judged.
  CoinAccount account = coinLedger_.account(uid).value_or(
      CoinAccount{uid, storedCount(before, 0), now, coinAllowanceCapMilli(rules)});
  const std::int64_t unused = coinAllowanceMilli(account, now, rules);
  const std::int64_t increase = std::max<std::int64_t>(0, written - account.accepted);
  std::optional<CoinHold> open = coinLedger_.heldFor(uid);
  if (increase * 1000 <= unused) {  // spending, or what the rewards could have paid
    coinLedger_.append({now, uid, account.accepted, written, s.connectionId, kCoinByPlayer});
    coinLedger_.saveAccount({uid, written, now, unused - increase * 1000});
    if (open) coinLedger_.decide(open->id, kReplaced, now, "upload");
    return;
  }
  CoinHold hold;
  hold.uid = uid;
  hold.accepted = account.accepted;
  hold.written = written;
  hold.allowed = unused / 1000;
  hold.heldMs = now;
  hold.connection = s.connectionId;
  coinLedger_.hold(hold);
  if (!coinLedger_.account(uid)) coinLedger_.saveAccount(account);
  log("backend: held a coin balance of " + std::to_string(written) + " for " + uid + " (accepted " +
      std::to_string(account.accepted) + ", the rules allow " + std::to_string(unused / 1000) + " more)");
}

void Service::noteBackendCoins(const std::string& uid, const Json& before, const Json& after, const char* cause) {
  std::optional<CoinAccount> account = coinLedger_.account(uid);
  if (!account && !judging()) return;  // nobody judges this player's coins
  const std::int64_t now = clock_();
  const std::int64_t was = storedCount(before, 0), is = storedCount(after, 0);
  if (!account) account = CoinAccount{uid, was, now, coinAllowanceCapMilli(options_.plausibility)};
  std::optional<CoinHold> open = coinLedger_.heldFor(uid);
  // A credit adds to whatever the record held, a held balance included; an operator's write sets
  // the balance outright and ends any hold.
  const std::int64_t accepted = isCredit(cause) ? clampedSum(account->accepted, is - was, kInt32Min, kInt32Max) : is;
  coinLedger_.append({now, uid, account->accepted, accepted, "", cause});
  coinLedger_.saveAccount({uid, accepted, now, coinAllowanceMilli(*account, now, options_.plausibility)});
  if (!open) return;
  if (isCredit(cause)) {
    CoinHold moved = *open;
    moved.written = is;
    coinLedger_.hold(moved);
  } else {
    coinLedger_.decide(open->id, kReplaced, now, cause);
  }
}

Json Service::coinUnder(const Path& written) {
  const bool oneRecord = written.depth() == 2 || (written.depth() == 3 && written[2] == fields::kCoin);
  if (!oneRecord || written[0] != fields::kUsers) return nullptr;
  Json coin = store_.read(userField(written[1], fields::kCoin));
  return coin.is_null() ? Json::object() : coin;  // {} marks "covered, but absent"
}

void Service::noteOperatorCoins(const Path& written, const Json& before) {
  if (before.is_null()) return;
  const Json after = store_.read(userField(written[1], fields::kCoin));
  const Json was = before.is_object() ? Json() : before;
  if (after != was) noteBackendCoins(written[1], was, after, kCoinByOperator);
}

void Service::setAsideHeldScores(std::int64_t closeMs) {
  for (const ScoreHold& h : scoreHolds_.held()) {
    Path score = userField(h.uid, h.game);
    if (store_.read(score) == Json(h.score)) store_.set(score, nullptr);
  }
  playTime_.forgetBefore(closeMs - kVisitsKeptMs);
}

// --- Review ---

ReviewQueue Service::reviewQueue() {
  runDueJobs();
  return {scoreHolds_.held(), coinLedger_.held()};
}

PlayerReview Service::playerReview(const std::string& uid) {
  const std::int64_t now = clock_();
  PlayerReview r;
  r.uid = uid;
  r.fromMs = latestContestClose(now) - (options_.plausibility.scoreWindowDays - 1) * kDayMs;
  r.play = playTime_.summary(uid, r.fromMs, now);
  r.visits = playTime_.visits(uid, r.fromMs, now, kMostVisitsShown);
  r.coins = coinLedger_.account(uid);
  if (r.coins) r.coins->allowanceMilli = coinAllowanceMilli(*r.coins, now, options_.plausibility);
  r.ledger = coinLedger_.recent(uid, kLedgerLinesShown);
  return r;
}

void Service::decideScoreHold(std::int64_t id, ReviewDecision decision, const std::string& actor,
                              const std::string& reason) {
  runDueJobs();
  mutate([&] {
    std::optional<ScoreHold> hold = scoreHolds_.find(id);
    if (!hold || hold->state != kHeld) throw RequestError("No held score with id " + std::to_string(id) + ".");
    const std::int64_t now = clock_();
    const Path score = userField(hold->uid, hold->game);
    const bool inRecord = store_.read(score) == Json(hold->score);
    const bool release = decision == ReviewDecision::Release;
    if (release) {
      store_.markChanged(score);  // other players' boards now show it
    } else if (inRecord) {
      applyWrite(score, nullptr);
    }
    scoreHolds_.decide(id, release ? kReleased : kRejected, now, actor);
    const Json held = inRecord ? Json(hold->score) : Json();
    AuditLog(db_).append({0, now, actor, release ? "score.release" : "score.reject", score.display(),
                          {{"score", held}, {"state", kHeld}},
                          {{"score", release ? held : Json()}, {"state", release ? kReleased : kRejected}}, reason});
  });
}

void Service::decideCoinHold(std::int64_t id, ReviewDecision decision, const std::string& actor,
                             const std::string& reason) {
  runDueJobs();
  mutate([&] {
    std::optional<CoinHold> hold = coinLedger_.find(id);
    if (!hold || hold->state != kHeld) throw RequestError("No held coin change with id " + std::to_string(id) + ".");
    const std::int64_t now = clock_();
    const Path coin = userField(hold->uid, fields::kCoin);
    const Json current = store_.read(coin);
    CoinAccount account = coinLedger_.account(hold->uid).value_or(CoinAccount{hold->uid, hold->accepted, now, 0});
    const bool release = decision == ReviewDecision::Release;
    Json after;
    if (release) {  // what the record holds becomes the accepted balance
      const std::int64_t balance = storedCount(current, 0);
      coinLedger_.append({now, hold->uid, account.accepted, balance, "", kCoinByRelease});
      coinLedger_.saveAccount({hold->uid, balance, now, coinAllowanceMilli(account, now, options_.plausibility)});
      after = current;
    } else {  // back to the last accepted balance
      after = account.accepted;
      applyWrite(coin, after);
    }
    coinLedger_.decide(id, release ? kReleased : kRejected, now, actor);
    AuditLog(db_).append({0, now, actor, release ? "coins.release" : "coins.reject", coin.display(),
                          {{"coin", current}, {"accepted", account.accepted}, {"state", kHeld}},
                          {{"coin", after}, {"state", release ? kReleased : kRejected}}, reason});
  });
}

}  // namespace zv::backend::core
