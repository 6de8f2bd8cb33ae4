#include "backend/service.h"

#include <algorithm>

#include "backend/access_rules.h"
#include "backend/child_changes.h"
#include "backend/utc_calendar.h"
#include "backend/error_texts.h"
#include "backend/held_score_view.h"
#include "backend/plausibility.h"
#include "backend/record_fields.h"
#include "backend/record_writes.h"
#include "backend/request_limits.h"
#include "backend/store_damage.h"
#include "backend/store_open.h"

namespace zv::backend::core {

namespace {
constexpr std::string_view kContestClosedThrough = "contest_closed_through";
// Past this many steps the whole result goes out instead: each step costs the client a walk
// through its result, and the whole result is taken apart off its main thread.
constexpr std::size_t kMostChangeSteps = 32;

Json fault(std::string_view message) { return {{"ok", false}, {"error", message}}; }
}  // namespace

Clock systemClock() {
  return [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
}

Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      clock_(options_.clock ? options_.clock : systemClock()),
      hostLock_(options_.dataDir),
      dbOwner_(openStore(options_)),
      db_(*dbOwner_),
      store_(db_),
      meta_(db_),
      accounts_(db_, options_.passwordCost),
      ledger_(db_, hostLock_.id()),
      messaging_(db_),
      outbox_(options_.dataDir / "outbox"),
      playTime_(db_),
      scoreHolds_(db_),
      coinLedger_(db_) {
  // PostgreSQL syncs every commit itself (synchronous_commit); SQLite is asked to.
  if (options_.fullSync && db_.engine() == Engine::Sqlite) db_.exec("PRAGMA synchronous=FULL");
  applyPlausibilityEnvironment(options_.plausibility);
  {
    Transaction tx(db_);
    createSchema(db_);
    if (!meta_.getInt(kContestClosedThrough)) {
      // A new backend: the contest in progress is the first one, nothing to close yet.
      const std::int64_t now = clock_();
      meta_.setInt(kContestClosedThrough, latestContestClose(now));
      if (!store_.exists(Path().child(fields::kVersion)))
        store_.set(Path().child(fields::kVersion), options_.initialVersion);
      store_.set(Path().child(fields::kOnlineUsers), 0);
      log("backend: new data folder at " + options_.dataDir.string());
    }
    ledger_.heartbeat(clock_());  // the lease other hosts of a shared store check
    tx.commit();
  }
  store_.clearChanges();
  dataVersion_ = db_.dataVersion();
  nextContestCloseMs_ = *meta_.getInt(kContestClosedThrough) + kDayMs;
  sweepStaleHosts();
  runDueJobs();
  lastHeartbeat_ = lastSweep_ = std::chrono::steady_clock::now();
}

Service::~Service() {
  try {
    Transaction tx(db_);
    for (auto& [id, s] : sessions_) endUser(s);
    updateOnlineCount();
    ledger_.dropLease(hostLock_.id());
    tx.commit();
  } catch (const std::exception& e) {
    log(std::string("backend: connections not ended cleanly: ") + e.what());
  }
}

void Service::log(std::string_view line) const {
  if (options_.log) options_.log(line);
}

void Service::openSession(SessionId id, PushSink sink, SessionKind kind) {
  Session& s = sessions_[id];
  s.sink = std::move(sink);
  s.kind = kind;
}

void Service::closeSession(SessionId id) {
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return;
  if (it->second.kind == SessionKind::Tool) {  // nothing of a visit to end, so no commit either
    sessions_.erase(it);
    return;
  }
  try {
    mutate([&] { endUser(it->second); });
  } catch (const std::exception& e) {
    log(std::string("backend: connection end failed: ") + e.what());
  }
  sessions_.erase(id);
}

void Service::handle(std::vector<ServiceCall>& calls) {
  try {
    runDueJobs();
  } catch (const std::exception& e) {  // the close is retried at the next call
    log(std::string("backend: due work failed: ") + e.what());
  }
  std::vector<Json> replies(calls.size());
  std::vector<std::shared_ptr<const SharedRead>> reads(calls.size());
  // A batch of reads and listens (leaderboards, profiles) needs no writer lock on a shared store:
  // instances answer those side by side.
  const bool readsOnly = std::all_of(calls.begin(), calls.end(), [](const ServiceCall& c) {
    return c.request.is_object() && isReadOnlyOp(c.request.value("op", std::string()));
  });
  // A batch that changes only its players' own records runs beside other instances' batches of
  // other records. Pending presence work (the online count) is the store's own value.
  std::vector<std::string> records;
  const bool ownRecordsOnly = !readsOnly && !presenceDirty_ && changesOnlyOwnRecords(calls, records);
  try {
    Transaction tx(db_, readsOnly ? Transaction::ReadsOnly : ownRecordsOnly ? Transaction::RecordWrites : Transaction::Writes,
                   records);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      auto it = sessions_.find(calls[i].session);
      if (it == sessions_.end()) {
        replies[i] = fault(errors::kConnectionClosed);
        continue;
      }
      // Each request is undone alone when it fails, so one refused write never spoils the rest.
      Savepoint sp(db_);
      try {
        checkRequestBounds(calls[i].request);  // before anything walks it
        const Json& request = calls[i].request;
        const bool shared = calls[i].sharedReply && request.is_object() && request.value("op", "") == "db.get";
        Json value;
        if (shared) reads[i] = sharedGet(it->second, request);
        else value = dispatch(it->second, request);
        sp.release();
        // Built field by field: a braced initializer would copy the whole value.
        replies[i] = Json::object();
        replies[i]["ok"] = true;
        if (!shared) replies[i]["value"] = std::move(value);
      } catch (const RequestError& e) {
        replies[i] = fault(e.what());
      } catch (const nlohmann::json::exception& e) {
        replies[i] = fault(std::string("Bad request: ") + e.what());
      } catch (const StoreError& e) {
        log(std::string("backend: ") + e.what());
        replies[i] = fault(errors::kStorageFailed);
      } catch (const std::exception& e) {  // e.g. the outbox folder cannot be written
        log(std::string("backend: request failed: ") + e.what());
        replies[i] = fault(std::string("Internal error: ") + e.what());
      }
    }
    updateOnlineCount();
    tx.commit();
  } catch (const std::exception& e) {
    log(std::string("backend: batch not stored: ") + e.what());
    for (Json& r : replies)
      if (r.is_null() || r.value("ok", false)) r = fault(errors::kStorageFailed);
    for (auto& read : reads) read.reset();
    readCache_.clear();  // what was read inside the batch may never have been stored
  }
  try {
    afterCommit();
  } catch (const std::exception& e) {
    log(std::string("backend: listeners not updated: ") + e.what());
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].sharedReply) calls[i].sharedReply(std::move(replies[i]), std::move(reads[i]));
    else if (calls[i].reply) calls[i].reply(std::move(replies[i]));
  }
}

bool Service::changesOnlyOwnRecords(const std::vector<ServiceCall>& calls, std::vector<std::string>& records) const {
  for (const ServiceCall& c : calls) {
    auto it = sessions_.find(c.session);
    if (it == sessions_.end()) continue;  // answered as closed, changes nothing
    std::optional<std::string> uid;
    if (it->second.user) uid = it->second.user->uid;
    auto changed = recordsChangedAlone(c.request, uid);
    if (!changed) return false;
    records.insert(records.end(), changed->begin(), changed->end());
  }
  return true;
}

void Service::tick() {
  try {
    runDueJobs();
    auto now = std::chrono::steady_clock::now();
    if (now - lastHeartbeat_ >= std::chrono::milliseconds(options_.heartbeatIntervalMs)) {
      lastHeartbeat_ = now;
      ledger_.heartbeat(clock_());
    }
    if (now - lastSweep_ >= std::chrono::milliseconds(options_.staleSweepIntervalMs)) {
      lastSweep_ = now;
      sweepStaleHosts();
    }
    std::int64_t version = db_.dataVersion();
    if (version != dataVersion_) {
      dataVersion_ = version;
      messagesWaiting_ = true;
      // Only the listeners on paths the other hosts changed, when the store can say which.
      if (auto paths = db_.takeChangedPaths()) {
        for (const std::string& p : *paths) store_.markChanged(Path::parse(p));
      } else {
        everythingChanged_ = true;
      }
      scoreHolds_.forgetKept();
    }
    if (everythingChanged_ || messagesWaiting_ || !store_.changes().empty()) afterCommit();
  } catch (const std::exception& e) {
    log(std::string("backend: tick failed: ") + e.what());
  }
}

void Service::runDueJobs() {
  const std::int64_t now = clock_();
  if (now < nextContestCloseMs_) return;
  closeContestDaysThrough(latestContestClose(now));
}

std::vector<ContestOutcome> Service::closeContestDaysThrough(std::int64_t lastCloseMs) {
  std::vector<ContestOutcome> outcomes;
  std::int64_t closedThrough = 0;
  mutate([&] {
    // Another process on the same folder may have closed these days already.
    closedThrough = meta_.getInt(kContestClosedThrough).value_or(lastCloseMs - kDayMs);
    if (closedThrough >= lastCloseMs) return;
    // Each contest day is closed under its own date. The scores belong to the first day left
    // open; that close clears every game key, so the later days close with no winners.
    setAsideHeldScores(closedThrough + kDayMs);
    outcomes.push_back(closeContest(store_, utcDate(closedThrough + kDayMs)));
    for (std::int64_t day = closedThrough + 2 * kDayMs; day <= lastCloseMs; day += kDayMs)
      outcomes.push_back({utcDate(day), {}});
    meta_.setInt(kContestClosedThrough, lastCloseMs);
    closedThrough = lastCloseMs;
  });
  nextContestCloseMs_ = closedThrough + kDayMs;
  for (const ContestOutcome& o : outcomes) {
    log("backend: contest " + o.date + " closed, " + std::to_string(o.winners.size()) + " winner(s)");
    if (options_.onContestClosed) options_.onContestClosed(o);
  }
  return outcomes;
}

void Service::sweepStaleHosts() {
  for (const std::string& host : ledger_.otherHosts()) {
    // Hosts on one SQLite file share a machine and can test each other's lock file; hosts of a
    // shared store may not, and go by their leases.
    const bool alive = db_.engine() == Engine::Sqlite
                           ? HostLock::isAlive(options_.dataDir, host)
                           : ledger_.leaseHeldSince(host, clock_() - options_.leaseMs);
    if (alive) continue;
    std::size_t ended = 0;
    mutate([&] {
      // Taken under the writer lock: when two survivors sweep the same host, the second finds
      // nothing left to end.
      for (ConnectionRecord& rec : ledger_.takeAllOfHost(host)) {
        // A player whose device reconnected to a live host before the dead one's lease ran out
        // has registered the same writes again there: the newer registration wins, or the
        // stale one would take the player offline while connected.
        std::erase_if(rec.disconnectWrites, [&](const auto& w) { return ledger_.disconnectWriteRegistered(w.first); });
        endConnection(rec, rec.seenMs);
        ++ended;
      }
      ledger_.dropLease(host);
    });
    if (ended) log("backend: ended the connections of a host that stopped without closing them");
  }
}

void Service::afterCommit() {
  evaluateListeners();
  readCache_.forgetChanged(store_.changes(), [this](const Path& p) { return store_.read(p); });
  if (everythingChanged_) readCache_.clear();
  store_.clearChanges();
  readCache_.changesCleared();
  everythingChanged_ = false;
  if (messagesWaiting_) deliverMessages();
  std::vector<std::pair<SessionId, Json>> out;
  out.swap(pushes_);
  for (auto& [id, message] : out) {
    auto it = sessions_.find(id);
    if (it != sessions_.end() && it->second.sink) it->second.sink(std::move(message));
  }
}

void Service::push(SessionId id, Json message) { pushes_.emplace_back(id, std::move(message)); }

Json Service::evaluate(Listener& l, bool keep, const std::optional<std::string>& reader) {
  Json payload = Json::object();
  const HeldScoreView held(scoreHolds_.heldKeys(), reader);
  if (!l.query) {
    Json value = store_.read(l.path);
    if (!held.hidesNothing()) held.hide(l.path, value);
    if (l.delivered && value == l.last) return nullptr;
    if (keep) l.last = value;
    payload["value"] = std::move(value);
    return payload;
  }
  OrderedChildren children;
  if (held.hidesNothing()) {
    children = store_.query(l.path, *l.query);
  } else {
    children = store_.query(l.path, held.widened(l.path, *l.query));
    held.hide(l.path, *l.query, children);
  }
  Json steps = l.delivered ? childChanges(l.lastChildren, children) : Json();
  if (l.delivered && steps.empty()) return nullptr;
  if (l.delivered && steps.size() <= kMostChangeSteps && steps.size() < children.size()) {
    // After the first value only what changed goes out: a large result is not sent again whole
    // for one child's change.
    payload["changes"] = std::move(steps);
  } else {
    Json& list = payload["children"] = Json::array();
    list.get_ref<Json::array_t&>().reserve(children.size());
    for (auto& [key, value] : children) {
      Json pair = Json::array();
      pair.push_back(key);
      pair.push_back(keep ? value : std::move(value));
      list.push_back(std::move(pair));
    }
  }
  if (keep) l.lastChildren = std::move(children);
  return payload;
}

void Service::evaluateListeners() {
  const std::vector<Path>& changes = store_.changes();
  for (auto& [sid, s] : sessions_) {
    std::optional<std::string> uid;
    if (s.user) uid = s.user->uid;
    for (auto it = s.listeners.begin(); it != s.listeners.end();) {
      Listener& l = it->second;
      bool affected = !l.delivered || s.recheckListeners || everythingChanged_ ||
                      std::any_of(changes.begin(), changes.end(), [&](const Path& p) { return p.related(l.path); });
      if (!affected) {
        ++it;
        continue;
      }
      if (!AccessRules::mayRead(uid, l.path)) {
        // As with a refused listen: the listener gets the error once and is gone.
        push(sid, {{"push", "listenError"}, {"listener", it->first}, {"error", errors::kPermissionDenied}});
        it = s.listeners.erase(it);
        continue;
      }
      try {
        Json message = evaluate(l, true, uid);
        if (!message.is_null()) {
          message["push"] = message.contains("changes") ? "changes" : "value";
          message["listener"] = it->first;
          push(sid, std::move(message));
          l.delivered = true;
        }
      } catch (const std::exception& e) {
        log(std::string("backend: listener read failed: ") + e.what());
      }
      ++it;
    }
    s.recheckListeners = false;
  }
}

void Service::deliverMessages() {
  messagesWaiting_ = false;
  for (auto& [sid, s] : sessions_) {
    if (s.messagingToken.empty()) continue;
    for (Json& m : messaging_.takeInbox(s.messagingToken)) push(sid, {{"push", "message"}, {"message", std::move(m)}});
  }
}

// --- Operator work ---

Json Service::operatorRead(std::string_view path) {
  runDueJobs();
  return store_.read(Path::parse(path));
}

void Service::operatorWrite(std::string_view path, const Json& value) {
  runDueJobs();
  Path p = Path::parse(path);
  mutate([&] {
    const Json coinBefore = coinUnder(p);
    applyWrite(p, value);
    noteOperatorCoins(p, coinBefore);
  });
}

ContestOutcome Service::closeContestNow() {
  runDueJobs();
  // The running contest day is the one that ends at the next 18:00 UTC; it is closed under that
  // day's date and marked closed, as the daily close would, so the daily close skips it.
  const std::int64_t runningDayClose = latestContestClose(clock_()) + kDayMs;
  std::vector<ContestOutcome> closed = closeContestDaysThrough(runningDayClose);
  if (closed.empty()) throw RequestError("The contest of " + utcDate(runningDayClose) + " is already closed.");
  return closed.back();
}

void Service::addPromoCode(std::string_view code, std::int32_t coins) {
  mutate([&] { writePromoCode(code, coins); });
}

void Service::writePromoCode(std::string_view code, std::int32_t coins) {
  if (!Path::validKey(code) || code.find_first_of(" \t\r\n") != std::string_view::npos)
    throw RequestError("Invalid promo code: \"" + std::string(code) + "\"");
  Path promo = Path().child(fields::kPromoCodes).child(code);
  // Writing fields one by one keeps the list of players who already redeemed the code.
  store_.set(promo.child(fields::kPromoCoins), coins);
  store_.set(promo.child(fields::kPromoActive), true);
  if (!store_.exists(promo.child(fields::kCreatedAt))) store_.set(promo.child(fields::kCreatedAt), clock_());
}

void Service::disablePromoCode(std::string_view code) {
  mutate([&] { writePromoDisabled(code); });
}

void Service::writePromoDisabled(std::string_view code) {
  Path promo = Path().child(fields::kPromoCodes).child(code);
  if (!Path::validKey(code) || !store_.exists(promo))
    throw RequestError("No such promo code: \"" + std::string(code) + "\"");
  store_.set(promo.child(fields::kPromoActive), false);
}

std::int64_t Service::sendToTopic(std::string_view topic, const OutgoingMessage& message) {
  std::int64_t n = 0;
  messagesWaiting_ = true;
  mutate([&] { n = messaging_.sendToTopic(topic, message, clock_()); });
  return n;
}

std::int64_t Service::sendToToken(std::string_view token, const OutgoingMessage& message) {
  std::int64_t n = 0;
  messagesWaiting_ = true;
  mutate([&] { n = messaging_.sendToToken(token, message, clock_()); });
  return n;
}

Account Service::completePasswordReset(std::string_view code, std::string_view newPassword) {
  Account account;
  mutate([&] { account = accounts_.completeReset(code, newPassword, clock_()); });
  return account;
}

std::vector<Account> Service::accounts() { return accounts_.list(); }

void Service::bulkLoad(std::string_view location, const std::function<bool(std::string& key, Json& value)>& next) {
  Path at = Path::parse(location);
  // A load of millions of rows would spill a normal page cache into the WAL over and over.
  const bool sqlite = db_.engine() == Engine::Sqlite;
  if (sqlite) db_.exec("PRAGMA cache_size=-1048576");
  struct RestoreCache {
    Database& db;
    bool sqlite;
    ~RestoreCache() {
      try {
        if (sqlite) db.exec("PRAGMA cache_size=-32768");
      } catch (...) {
      }
    }
  } restore{db_, sqlite};
  mutate([&] {
    db_.exec("DROP INDEX IF EXISTS nodes_by_child_value");
    store_.bulkInsert(at, next);
    createSchema(db_);  // puts the index back, built in one sorted pass
  });
}

}  // namespace zv::backend::core
