// The work the backend does by itself around writes and connections: createdAt, refcount,
// referral and promo credits, last-seen and total time, the online count.
#include <algorithm>
#include <limits>
#include <map>

#include "backend/record_fields.h"
#include "backend/service.h"
#include "backend/stored_counts.h"

namespace zv::backend::core {

namespace {
Path users() { return Path().child(fields::kUsers); }

// Whether a write at path can change who is online.
bool touchesPresence(const Path& p) {
  if (p.isRoot()) return true;
  if (p[0] != fields::kUsers) return false;
  return p.depth() <= 2 || p[2] == fields::kIsOnline;
}
}  // namespace

void Service::applyWrite(const Path& path, const Json& value) {
  const bool oneRecord = path.depth() >= 2 && path[0] == fields::kUsers;
  const bool manyRecords = path.isRoot() || (path.depth() == 1 && path[0] == fields::kUsers);
  // Only a write of the whole record or of its reference can change whom it refers to.
  const bool referenceMayChange = oneRecord && (path.depth() == 2 || path[2] == fields::kReference);
  Json oldReferrer;
  if (referenceMayChange) oldReferrer = store_.read(users().child(path[1]).child(fields::kReference));

  store_.set(path, value);

  if (oneRecord) {
    Path record = users().child(path[1]);
    if (!store_.exists(record.child(fields::kCreatedAt)) && store_.exists(record))
      store_.set(record.child(fields::kCreatedAt), clock_());
    if (referenceMayChange) {
      Json newReferrer = store_.read(record.child(fields::kReference));
      if (newReferrer != oldReferrer) {
        recountReferrals(oldReferrer);
        recountReferrals(newReferrer);
      }
    }
  } else if (manyRecords) {
    stampMissingCreatedAt();
    recountAllReferrals();
  }
  if (touchesPresence(path)) presenceDirty_ = true;
}

void Service::applyAppWrite(Session& s, const Path& path, const Json& value, const std::string& field) {
  const Json before = judging() ? store_.read(path) : Json();
  applyWrite(path, value);
  if (judging()) judgeAppWrite(s, field, before, value);
  const std::string& uid = s.user->uid;
  if (field == fields::kReference) {
    creditCoins(value.get<std::string>(), options_.referralCredit, kCoinByReferral);
  } else if (field == fields::kPromoCode) {
    Path promo = Path().child(fields::kPromoCodes).child(value.get<std::string>());
    creditCoins(uid, storedCount(store_.read(promo.child(fields::kPromoCoins)), 0), kCoinByPromo);
    store_.set(promo.child(fields::kPromoRedeemed).child(uid), clock_());
  }
}

void Service::creditCoins(const std::string& uid, std::int64_t coins, const char* cause) {
  // A balance is a 32-bit integer on the device: a credit stops at the largest one rather than
  // wrapping to a negative balance.
  Path coin = users().child(uid).child(fields::kCoin);
  const Json before = store_.read(coin);  // for the ledger: the credit itself is added in SQL
  const std::int64_t after = store_.addToCount(coin, coins, kInt32Min, kInt32Max);
  noteBackendCoins(uid, before, after, cause);
}

void Service::recountReferrals(const Json& referrer) {
  if (!referrer.is_string() || !Path::validKey(referrer.get<std::string>())) return;
  Path record = users().child(referrer.get<std::string>());
  if (!store_.exists(record)) return;  // never create a record just to count for it
  std::int64_t n = store_.countChildrenWith(users(), fields::kReference, referrer.get<std::string>());
  Json current = store_.read(record.child(fields::kRefCount));
  if (current.is_null() && n == 0) return;
  if (current != Json(n)) store_.set(record.child(fields::kRefCount), n);
}

void Service::recountAllReferrals() {
  std::map<std::string, std::int64_t> counts;
  for (auto& [uid, referrer] : store_.query(users(), TreeQuery{std::string(fields::kReference), {}, {}})) {
    Json r = referrer.is_object() ? referrer.value(std::string(fields::kReference), Json()) : Json();
    if (r.is_string()) ++counts[r.get<std::string>()];
    counts.emplace(uid, 0);  // every record is recounted, so stale counts drop to 0
  }
  for (auto& [uid, n] : counts) recountReferrals(Json(uid));
}

void Service::stampMissingCreatedAt() {
  for (const std::string& uid : store_.childKeys(users())) {
    Path record = users().child(uid);
    if (!store_.exists(record.child(fields::kCreatedAt))) store_.set(record.child(fields::kCreatedAt), clock_());
  }
}

void Service::beginUser(Session& s, const Account& account, std::string token) {
  if (s.user && s.user->uid == account.uid) {
    // Signing in again as the same player (the hub does at every return from a game) keeps the
    // connection, its on-disconnect writes and its running time.
    if (s.authToken != token) accounts_.revokeToken(s.authToken);
    s.authToken = std::move(token);
    return;
  }
  if (s.user) endUser(s);
  s.user = account;
  s.authToken = std::move(token);
  s.recheckListeners = true;
  if (s.kind == SessionKind::Tool) return;  // no visit begins: nothing in the ledger to end
  s.connectionId = randomAlphanumeric(20);
  ledger_.open(s.connectionId, account.uid, clock_());
  presenceDirty_ = true;
}

void Service::endUser(Session& s) {
  if (!s.user) return;
  if (s.kind == SessionKind::Device)
    if (auto record = ledger_.take(s.connectionId)) endConnection(*record, clock_());
  s.user.reset();
  s.connectionId.clear();
  s.authToken.clear();
  s.recheckListeners = true;
}

void Service::endConnection(const ConnectionRecord& record, std::int64_t endMs) {
  if (judging()) playTime_.connectionEnded(record.id, endMs);  // a dropped game ends at the drop
  // The registered writes were checked against the rules when they were registered.
  for (const auto& [path, value] : record.disconnectWrites) applyWrite(path, value);
  Path user = users().child(record.uid);
  if (store_.exists(user)) {  // a player without a record gets none from being seen
    applyWrite(user.child(fields::kLastSeen), endMs);
    store_.addToCount(user.child(fields::kTotalTime), std::max<std::int64_t>(0, clampedSum(endMs, -record.sinceMs)),
                      std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  }
  presenceDirty_ = true;
}

void Service::updateOnlineCount() {
  if (!presenceDirty_) return;
  presenceDirty_ = false;
  Path node = Path().child(fields::kOnlineUsers);
  Json n = ledger_.countOnline();
  if (store_.read(node) != n) store_.set(node, n);
}

}  // namespace zv::backend::core
