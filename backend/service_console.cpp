// The core's side of the operators' web console. Each change an operator makes is stored in the
// same transaction as its audit entry (audit_log.h), and goes through the same write path as any
// other change, so players' listeners (a coin balance, a promo list) hear of it at once.
#include "backend/error_texts.h"
#include "backend/record_fields.h"
#include "backend/service.h"
#include "backend/stored_counts.h"

namespace zv::backend::core {

namespace {
// Carries out what operators ask for and, for a change worth tracing, appends an audit entry.
// Changes to one tree location go through auditedChange, which reads that location on both sides
// of the change; operator accounts and messages have no such location, so they fill an entry from
// intent inside their own mutate. Sign-in and sign-out also use mutate but append no entry, while
// lookups only read. Lambdas hand results back through captured locals, which are returned once
// mutate has committed and run afterCommit.
Path usersPath() { return Path().child(fields::kUsers); }

// Fills in who, what and why only. The caller still has to set atMs, and before or after where
// they apply.
AuditEntry intent(std::string actor, std::string action, std::string target, std::string reason) {
  AuditEntry e;
  e.actor = std::move(actor);
  e.action = std::move(action);
  e.target = std::move(target);
  e.reason = std::move(reason);
  return e;
}
}  // namespace

// Due jobs run before the transaction opens, so what they change is already part of `before` and
// isn't put down to this operator. If `change` throws, neither the append nor the commit is
// reached. The entry is taken by value because it is completed here.
void Service::auditedChange(AuditEntry entry, const Path& watched, const std::function<void()>& change) {
  runDueJobs();
  mutate([&] {
    entry.before = store_.read(watched);
    change();
    entry.after = store_.read(watched);
    entry.atMs = clock_();
    audit_.append(entry);
  });
}

OperatorAccount Service::addOperator(std::string_view email, std::string_view password, const std::string& actor) {
  OperatorAccount account;
  mutate([&] {
    account = operators_.add(email, password, clock_());
    // The target is the email that add returned, not the text passed in.
    AuditEntry e = intent(actor, "operator.add", account.email, "");
    e.atMs = clock_();
    e.after = account.email;
    audit_.append(e);
  });
  return account;
}

bool Service::removeOperator(std::string_view email, const std::string& actor) {
  bool removed = false;
  mutate([&] {
    removed = operators_.remove(email);
    // This leaves only the lambda: mutate still commits, no entry is written for an operator who
    // wasn't there, and the caller gets false.
    if (!removed) return;
    AuditEntry e = intent(actor, "operator.remove", Accounts::normalizeEmail(email), "");
    e.atMs = clock_();
    e.before = e.target;
    audit_.append(e);
  });
  return removed;
}

std::vector<OperatorAccount> Service::operators() { return operators_.list(); }

std::optional<OperatorSession> Service::operatorSignIn(std::string_view email, std::string_view password,
                                                       std::int64_t lifetimeMs) {
  std::optional<OperatorSession> session;
  mutate([&] {
    // When signIn returns no session rather than throwing, the transaction still commits, so this
    // cleanup holds for a refused sign-in too.
    operators_.forgetExpired(clock_());
    session = operators_.signIn(email, password, clock_(), lifetimeMs);
  });
  return session;
}

std::optional<std::string> Service::operatorSession(std::string_view token) {
  return operators_.resolve(token, clock_());
}

void Service::operatorSignOut(std::string_view token) {
  mutate([&] { operators_.signOut(token); });
}

OrderedChildren Service::operatorQuery(std::string_view path, const TreeQuery& query) {
  runDueJobs();
  return store_.query(Path::parse(path), query);
}

OrderedChildren Service::operatorFindByPrefix(std::string_view path, std::string_view child, std::string_view prefix,
                                              std::size_t limit) {
  runDueJobs();
  const Path location = Path::parse(path);
  OrderedChildren found;
  // Keys come first, in text order and cut at `limit`, so at most `limit` values are read.
  for (std::string& key : store_.childKeysWithTextPrefix(location, child, prefix, limit)) {
    Json value = store_.read(location.child(key));
    // The key may be moved only now, since the read above still needed it.
    found.emplace_back(std::move(key), std::move(value));
  }
  return found;
}

std::optional<Account> Service::accountOf(std::string_view uid) { return accounts_.find(uid); }

std::optional<Account> Service::accountByEmail(std::string_view email) { return accounts_.findByEmail(email); }

std::int64_t Service::adjustCoins(std::string_view uid, std::int64_t delta, const std::string& actor,
                                  const std::string& reason) {
  if (!Path::validKey(uid)) throw RequestError("No such player: \"" + std::string(uid) + "\"");
  const Path record = usersPath().child(uid);
  const Path coin = record.child(fields::kCoin);
  std::int64_t balance = 0;
  auditedChange(intent(actor, "coins.adjust", "/" + coin.str(), reason), coin, [&] {
    // Checked inside the transaction and before the count is touched, so an adjustment can't
    // create a coin under a player who has no record.
    if (!store_.exists(record)) throw RequestError("No such player: \"" + std::string(uid) + "\"");
    const Json before = store_.read(coin);
    // The sum is held within the 32-bit range: a balance of 2147483600 moved by 100 becomes
    // 2147483647. The ledger note below therefore gets the balances before and after, not the
    // delta.
    balance = store_.addToCount(coin, delta, kInt32Min, kInt32Max);
    noteBackendCoins(std::string(uid), before, balance, kCoinByAdjust);
  });
  return balance;
}

void Service::setMinimumVersion(std::int32_t version, const std::string& actor, const std::string& reason) {
  const Path at = Path().child(fields::kVersion);
  auditedChange(intent(actor, "version.set", "/" + at.str(), reason), at, [&] { applyWrite(at, version); });
}

void Service::createPromoCode(std::string_view code, std::int32_t coins, const std::string& actor,
                              const std::string& reason) {
  if (!Path::validKey(code)) throw RequestError("Invalid promo code: \"" + std::string(code) + "\"");
  const Path at = Path().child(fields::kPromoCodes).child(code);
  // The whole code record is watched here, so the entry shows everything stored for it; disabling
  // watches just the active flag.
  auditedChange(intent(actor, "promo.create", std::string(code), reason), at, [&] { writePromoCode(code, coins); });
}

void Service::disablePromoCode(std::string_view code, const std::string& actor, const std::string& reason) {
  if (!Path::validKey(code)) throw RequestError("No such promo code: \"" + std::string(code) + "\"");
  const Path at = Path().child(fields::kPromoCodes).child(code).child(fields::kPromoActive);
  auditedChange(intent(actor, "promo.disable", std::string(code), reason), at, [&] { writePromoDisabled(code); });
}

std::int64_t Service::sendToTopic(std::string_view topic, const OutgoingMessage& message, const std::string& actor,
                                  const std::string& reason) {
  std::int64_t n = 0;
  // Set before mutate because afterCommit runs inside it; set afterwards, the flag would come too
  // late for that round of delivery.
  messagesWaiting_ = true;
  mutate([&] {
    n = messaging_.sendToTopic(topic, message, clock_());
    AuditEntry e = intent(actor, "message.send", std::string(topic), reason);
    e.atMs = clock_();
    e.after = {{"title", message.title}, {"body", message.body}, {"installations", n}};
    audit_.append(e);
  });
  return n;
}

std::vector<AuditEntry> Service::auditEntries(std::int64_t limit, std::int64_t beforeId) {
  return audit_.newest(limit, beforeId);
}

}  // namespace zv::backend::core
