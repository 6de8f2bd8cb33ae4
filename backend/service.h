// The backend core: accounts, the tree with its access rules, queries and listeners, messaging,
// and the work the backend does by itself (presence, last-seen and total time, referral and promo
// credits, the daily contest close). It is single-threaded and transport-free: a host (the
// embedded host, a server) feeds it connections and requests from one thread, and it answers
// through each connection's push sink and each request's reply callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/accounts.h"
#include "backend/coin_ledger.h"
#include "backend/audit_log.h"
#include "backend/connection_ledger.h"
#include "backend/contest_close.h"
#include "backend/host_lock.h"
#include "backend/json.h"
#include "backend/mail_outbox.h"
#include "backend/messaging_store.h"
#include "backend/play_time.h"
#include "backend/review_queue.h"
#include "backend/operator_accounts.h"
#include "backend/read_cache.h"
#include "backend/schema.h"
#include "backend/score_holds.h"
#include "backend/service_options.h"
#include "backend/database.h"
#include "backend/tree_query.h"
#include "backend/tree_store.h"
#include "catalog/games.h"

namespace zv::backend::core {

using SessionId = std::uint64_t;
using PushSink = std::function<void(Json push)>;

struct ServiceCall {
  SessionId session = 0;
  Json request;
  std::function<void(Json reply)> reply;
  // Set instead of `reply` by a host that passes a read's result on as it is (Link::sendSharing):
  // a db.get then answers {"ok": true} with its result in `read`, shared with other readers.
  std::function<void(Json reply, std::shared_ptr<const SharedRead> read)> sharedReply;
};

// A device's connection counts as a player being there: it is online, and its end is a visit
// (last-seen and total time written, on-disconnect writes run). A tool's connection (the REST
// surface, an operator's script) signs in only to be allowed what the player is, and leaves the
// player's presence as it was.
enum class SessionKind { Device, Tool };

class Service {
 public:
  // Opens or creates the data folder. A new backend starts with `version` = initialVersion and
  // OnlineUsers = 0. Connections left by a host that died are ended, and a contest close that
  // fell due while no host ran is done now. A damaged database (store_damage.h) throws
  // DamagedStoreError and leaves the files as they are.
  explicit Service(ServiceOptions options);
  // Ends every open connection cleanly.
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  void openSession(SessionId id, PushSink sink, SessionKind kind = SessionKind::Device);
  // The connection's end: its user's on-disconnect writes, last-seen time and total time.
  void closeSession(SessionId id);
  // Handles the calls in order in one durable commit; pushes go out, then the replies, after it.
  void handle(std::vector<ServiceCall>& calls);
  // Due work: the contest close, heartbeats, stale connections of dead hosts, and changes other
  // processes made to the same data folder (re-checked listeners, delivered messages).
  void tick();

  // --- Operator work: past the access rules, for zorvana-admin and the automation driver ---
  Json operatorRead(std::string_view path);
  // null removes. The backend's own upkeep (createdAt, refcount, OnlineUsers) follows as usual.
  void operatorWrite(std::string_view path, const Json& value);
  // Closes the running contest day now, under the date the daily close would give it; throws
  // RequestError when that day is closed already.
  ContestOutcome closeContestNow();
  void addPromoCode(std::string_view code, std::int32_t coins);
  void disablePromoCode(std::string_view code);
  std::int64_t sendToTopic(std::string_view topic, const OutgoingMessage& message);
  std::int64_t sendToToken(std::string_view token, const OutgoingMessage& message);
  Account completePasswordReset(std::string_view code, std::string_view newPassword);
  std::vector<Account> accounts();
  std::vector<OutboxEntry> outbox() const { return outbox_.list(); }
  // Loads many new children under location in one transaction without the checks and upkeep of
  // a write (large fixtures, imports of known-good data). `next` fills in one child at a time
  // and returns false when there are no more. The ordering index is rebuilt once at the end,
  // which is far faster than keeping it up to date row by row.
  void bulkLoad(std::string_view location, const std::function<bool(std::string& key, Json& value)>& next);

  // --- Review of what a shared server held (service_review.cpp); actor names the operator ---
  ReviewQueue reviewQueue();
  // The player's play per game in the window a score is judged by, and the newest ledger lines.
  PlayerReview playerReview(const std::string& uid);
  // Throws RequestError when there is no such held item. Each decision is audited with its change.
  void decideScoreHold(std::int64_t id, ReviewDecision decision, const std::string& actor, const std::string& reason);
  void decideCoinHold(std::int64_t id, ReviewDecision decision, const std::string& actor, const std::string& reason);
  // --- The operators' web console (service_console.cpp): operators' own accounts and sessions,
  // and changes written together with their audit entry in one transaction ---
  OperatorAccount addOperator(std::string_view email, std::string_view password, const std::string& actor);
  bool removeOperator(std::string_view email, const std::string& actor);
  std::vector<OperatorAccount> operators();
  std::optional<OperatorSession> operatorSignIn(std::string_view email, std::string_view password,
                                                std::int64_t lifetimeMs);
  std::optional<std::string> operatorSession(std::string_view token);
  void operatorSignOut(std::string_view token);
  OrderedChildren operatorQuery(std::string_view path, const TreeQuery& query);
  // The children of path whose text `child` begins with `prefix`, with their values, by that text.
  OrderedChildren operatorFindByPrefix(std::string_view path, std::string_view child, std::string_view prefix,
                                       std::size_t limit);
  std::optional<Account> accountOf(std::string_view uid);
  std::optional<Account> accountByEmail(std::string_view email);
  // The balance moved by delta (held within 32 bits); returns the new balance. A player without
  // a record is refused.
  std::int64_t adjustCoins(std::string_view uid, std::int64_t delta, const std::string& actor, const std::string& reason);
  void setMinimumVersion(std::int32_t version, const std::string& actor, const std::string& reason);
  void createPromoCode(std::string_view code, std::int32_t coins, const std::string& actor, const std::string& reason);
  void disablePromoCode(std::string_view code, const std::string& actor, const std::string& reason);
  std::int64_t sendToTopic(std::string_view topic, const OutgoingMessage& message, const std::string& actor,
                           const std::string& reason);
  std::vector<AuditEntry> auditEntries(std::int64_t limit, std::int64_t beforeId = 0);

  std::int64_t now() const { return clock_(); }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }

 private:
  struct Listener {
    Path path;
    std::optional<TreeQuery> query;
    Json last;                    // a plain location's value
    OrderedChildren lastChildren;  // a query's result, which later pushes are the changes to
    bool delivered = false;
  };
  struct Session {
    PushSink sink;
    std::optional<Account> user;
    std::string connectionId;  // the ledger's key while a user is signed in
    std::string authToken;
    std::string messagingToken;
    std::map<std::int64_t, Listener> listeners;
    bool recheckListeners = false;  // the user changed: permissions may have too
    SessionKind kind = SessionKind::Device;
  };

  // Requests (service_requests.cpp).
  Json dispatch(Session& s, const Json& request);
  Json authCreate(Session& s, const Json& r);
  Json authSignIn(Session& s, const Json& r);
  Json authResume(Session& s, const Json& r);
  Json authSignOut(Session& s, const Json& r);
  Json authDelete(Session& s, const Json& r);
  Json authSendReset(Session& s, const Json& r);
  Json dbGet(Session& s, const Json& r);
  // db.get for a host that takes the result shared: the kept one while no write has touched it.
  std::shared_ptr<const SharedRead> sharedGet(Session& s, const Json& r);
  // A db.get's location and query, once the access rules allow the read.
  Listener oneOffRead(Session& s, const Json& r);
  // The read cache's result for a read worth keeping, read (and kept) when there is none.
  std::shared_ptr<const SharedRead> keptRead(Listener& once);
  // Brings the read cache up to date with the writes so far and with other processes' commits.
  void syncReadCache();
  Json dbSet(Session& s, const Json& r);
  Json dbUpdate(Session& s, const Json& r);
  Json dbOnDisconnect(Session& s, const Json& r);
  Json dbListen(Session& s, const Json& r);
  Json dbUnlisten(Session& s, const Json& r);
  Json msgRegister(Session& s, const Json& r);
  Json msgSubscribe(Session& s, const Json& r);
  Json msgUnsubscribe(Session& s, const Json& r);

  // The backend's own work (service_upkeep.cpp).
  void applyWrite(const Path& path, const Json& value);
  void applyAppWrite(Session& s, const Path& path, const Json& value, const std::string& field);
  void recountReferrals(const Json& referrer);
  void recountAllReferrals();
  void stampMissingCreatedAt();
  void creditCoins(const std::string& uid, std::int64_t coins, const char* cause);
  void beginUser(Session& s, const Account& account, std::string token);
  void endUser(Session& s);
  void endConnection(const ConnectionRecord& record, std::int64_t endMs);
  void updateOnlineCount();
  void runDueJobs();
  // Closes every contest day not closed yet whose 18:00 UTC close is at or before lastCloseMs.
  std::vector<ContestOutcome> closeContestDaysThrough(std::int64_t lastCloseMs);
  void sweepStaleHosts();

  // Operator work shared by the audited and the plain forms.
  void writePromoCode(std::string_view code, std::int32_t coins);
  void writePromoDisabled(std::string_view code);
  // Runs change in one transaction with the audit entry, whose before and after are the values
  // at `watched` around it.
  void auditedChange(AuditEntry entry, const Path& watched, const std::function<void()>& change);

  // After a commit: listeners re-evaluated, messages delivered, pushes sent.
  void afterCommit();
  void evaluateListeners();
  // The push that brings the listener up to date, or null when it has heard all there is. A
  // one-off read (`keep` false) gives the whole value and keeps nothing.
  Json evaluate(Listener& l, bool keep = true, const std::optional<std::string>& reader = std::nullopt);
  void deliverMessages();
  void push(SessionId id, Json message);
  template <class F>
  void mutate(F&& work);
  void log(std::string_view line) const;

  // Plausibility on a shared server (service_review.cpp).
  bool judging() const { return options_.plausibility.enabled; }
  // Whether every call changes only its own player's record (listed into `records`).
  bool changesOnlyOwnRecords(const std::vector<ServiceCall>& calls, std::vector<std::string>& records) const;
  // Kept reads hide every held score: a player with one of their own reads past them.
  bool holdsScores(const Session& s);
  static std::optional<std::string> reader(const Session& s) {
    return s.user ? std::optional<std::string>(s.user->uid) : std::nullopt;
  }
  void judgeAppWrite(Session& s, const std::string& field, const Json& before, const Json& value);
  void judgeScore(Session& s, const zv::catalog::GameInfo& game, const Json& before, const Json& value);
  void judgeCoins(Session& s, const Json& before, const Json& value);
  // A change of coin the backend made (a credit, an operator's write) is accepted as it is.
  void noteBackendCoins(const std::string& uid, const Json& before, const Json& after, const char* cause);
  Json coinUnder(const Path& written);  // the coin of the one record a write covers, else null
  void noteOperatorCoins(const Path& written, const Json& before);
  // Held scores leave the record before the close picks winners; old visits are forgotten.
  void setAsideHeldScores(std::int64_t closeMs);

  ServiceOptions options_;
  Clock clock_;
  HostLock hostLock_;
  std::unique_ptr<Database> dbOwner_;
  Database& db_;
  TreeStore store_;
  MetaTable meta_;
  Accounts accounts_;
  ConnectionLedger ledger_;
  MessagingStore messaging_;
  MailOutbox outbox_;
  PlayTime playTime_;
  ScoreHolds scoreHolds_;
  CoinLedger coinLedger_;
  OperatorAccounts operators_{db_, options_.passwordCost};
  AuditLog audit_{db_};
  ReadCache readCache_;
  std::int64_t readCacheDataVersion_ = 0;  // the store's data version the kept reads are of

  std::map<SessionId, Session> sessions_;
  std::vector<std::pair<SessionId, Json>> pushes_;
  bool presenceDirty_ = false;
  bool everythingChanged_ = false;  // another process wrote: every listener is re-checked
  bool messagesWaiting_ = false;
  std::int64_t dataVersion_ = 0;
  std::int64_t nextContestCloseMs_ = 0;
  std::chrono::steady_clock::time_point lastHeartbeat_;
  std::chrono::steady_clock::time_point lastSweep_;
};

template <class F>
void Service::mutate(F&& work) {
  {
    Transaction tx(db_);
    work();
    updateOnlineCount();
    tx.commit();
  }
  afterCommit();
}

}  // namespace zv::backend::core
