// One handler per request op of the link protocol (see link.h).
#include <map>

#include "backend/access_rules.h"
#include "backend/utc_calendar.h"
#include "backend/error_texts.h"
#include "backend/request_limits.h"
#include "backend/service.h"

namespace zv::backend::core {

namespace {
// Answers client requests: dispatch picks a handler by op, and the handler takes its arguments
// from the JSON and returns the reply or throws. The auth handlers begin and end the session's
// user, whose uid the database handlers pass to the access rules before they read, write or
// listen. Reads come from the shared cache unless they aren't worth keeping or the player has a
// held score. No handler opens a transaction; that is left to the caller, which commits a batch as
// one. Topic handlers need the messaging token that msgRegister puts in the session.
std::string textArg(const Json& r, const char* name) { return r.at(name).get<std::string>(); }
Path pathArg(const Json& r) { return Path::parse(textArg(r, "path")); }

// With an empty token the reply carries just uid and email.
Json signedIn(const Account& a, const std::string& token) {
  Json j = {{"uid", a.uid}, {"email", a.email}};
  if (!token.empty()) j["token"] = token;
  return j;
}

std::string resetMailBody(const ResetCode& code) {
  return "Hello,\r\n\r\nSomeone asked to reset the password of the Zorvana account for " + code.email +
         ".\r\nYour password reset code is:\r\n\r\n    " + code.code + "\r\n\r\nIt works once, until " +
         utcDateTime(code.expiresMs) +
         ". If you did not ask for it, ignore this mail; your password stays as it is.\r\n";
}
}  // namespace

Json Service::dispatch(Session& s, const Json& request) {
  using Handler = Json (Service::*)(Session&, const Json&);
  // Built once, on the first call. A new op needs an entry here and a member function of the same
  // signature.
  static const std::map<std::string, Handler, std::less<>> kHandlers = {
      {"auth.create", &Service::authCreate},     {"auth.signIn", &Service::authSignIn},
      {"auth.resume", &Service::authResume},     {"auth.signOut", &Service::authSignOut},
      {"auth.delete", &Service::authDelete},     {"auth.sendReset", &Service::authSendReset},
      {"db.get", &Service::dbGet},               {"db.set", &Service::dbSet},
      {"db.update", &Service::dbUpdate},         {"db.onDisconnect", &Service::dbOnDisconnect},
      {"db.listen", &Service::dbListen},         {"db.unlisten", &Service::dbUnlisten},
      {"msg.register", &Service::msgRegister},   {"msg.subscribe", &Service::msgSubscribe},
      {"msg.unsubscribe", &Service::msgUnsubscribe},
  };
  const std::string op = request.value("op", "");
  auto it = kHandlers.find(op);
  if (it == kHandlers.end()) throw RequestError("Bad request: unknown op \"" + op + "\"");
  return (this->*(it->second))(s, request);
}

// --- Auth ---

Json Service::authCreate(Session& s, const Json& r) {
  Account account = accounts_.create(textArg(r, "email"), textArg(r, "password"), clock_());
  // The same token goes to beginUser and into the reply, so the client can present it later to
  // auth.resume.
  std::string token = accounts_.issueToken(account.uid, clock_());
  beginUser(s, account, token);
  return signedIn(account, token);
}

Json Service::authSignIn(Session& s, const Json& r) {
  Account account = accounts_.verify(textArg(r, "email"), textArg(r, "password"));
  std::string token = accounts_.issueToken(account.uid, clock_());
  beginUser(s, account, token);
  return signedIn(account, token);
}

Json Service::authResume(Session& s, const Json& r) {
  std::string token = textArg(r, "token");
  std::optional<std::string> uid = accounts_.resolveToken(token, clock_());
  // A token can outlive its account; both an unresolved token and a missing account end in the
  // same credential error.
  std::optional<Account> account = uid ? accounts_.find(*uid) : std::nullopt;
  if (!account) throw RequestError(errors::kCredentialExpired);
  // The session carries on with the token it was resumed by; no new one is issued.
  beginUser(s, *account, token);
  return signedIn(*account, "");
}

Json Service::authSignOut(Session& s, const Json&) {
  // Signing out without a user succeeds quietly, whereas deleting an account without one is an
  // error.
  if (s.user) {
    accounts_.revokeToken(s.authToken);
    endUser(s);
  }
  return nullptr;
}

Json Service::authDelete(Session& s, const Json&) {
  if (!s.user) throw RequestError(errors::kNotSignedIn);
  // Copied because endUser ends the session's user, and the uid is still needed to remove the
  // account afterwards.
  std::string uid = s.user->uid;
  endUser(s);
  accounts_.remove(uid);  // the record in the tree stays
  return nullptr;
}

Json Service::authSendReset(Session&, const Json& r) {
  // Needs no signed-in user. The expiry follows the injected clock: with the default lifetime of
  // 3600000 ms, a code made at 12:00 UTC is mailed as valid until 13:00.
  ResetCode code = accounts_.createResetCode(textArg(r, "email"), clock_(), options_.resetCodeLifetimeMs);
  outbox_.write({code.email, "Reset your Zorvana password", resetMailBody(code), {{"X-Zorvana-Reset-Code", code.code}}},
                clock_());
  return nullptr;
}

// --- Database ---

Json Service::dbGet(Session& s, const Json& r) {
  Listener once = oneOffRead(s, r);
  // A read that is not kept is nobody else's: its records are moved out, not copied. A player
  // with a held score reads their own view of it, which is nobody else's either.
  if (!ReadCache::worthKeeping(once.path, once.query) || holdsScores(s)) return evaluate(once, false, reader(s));
  return keptRead(once)->result();
}

std::shared_ptr<const SharedRead> Service::sharedGet(Session& s, const Json& r) {
  Listener once = oneOffRead(s, r);
  // This condition must match the one in dbGet, or the two forms of the same read could show a
  // player different scores.
  if (!ReadCache::worthKeeping(once.path, once.query) || holdsScores(s))
    return std::make_shared<const SharedRead>(evaluate(once, false, reader(s)));
  return keptRead(once);
}

Service::Listener Service::oneOffRead(Session& s, const Json& r) {
  Listener once;
  once.path = pathArg(r);
  std::optional<std::string> uid;
  if (s.user) uid = s.user->uid;
  // Decided from the user and the path alone, before the query is parsed. Without a signed-in user
  // the uid is empty and the rules judge an anonymous read.
  if (!AccessRules::mayRead(uid, once.path)) throw RequestError(errors::kPermissionDenied);
  // A missing query and a null one both mean a plain read of the location.
  if (auto q = r.find("query"); q != r.end() && !q->is_null()) once.query = TreeQuery::fromJson(*q);
  return once;
}

std::shared_ptr<const SharedRead> Service::keptRead(Listener& once) {
  // Has to come before the lookup, otherwise a result from before a write in this same batch could
  // be returned.
  syncReadCache();
  std::string key = ReadCache::keyOf(once.path, once.query);
  if (auto kept = readCache_.find(key)) return kept;
  // No reader is passed, because this result may be handed to other players: held scores stay
  // hidden in it.
  auto read = std::make_shared<const SharedRead>(evaluate(once, false));
  // Only a read of what is committed is kept: one made after a write in this same batch could
  // outlive a batch that is then not stored.
  if (store_.changes().empty() && ReadCache::smallEnough(read->result()))
    readCache_.keep(std::move(key), once.path, once.query, read);
  return read;
}

void Service::syncReadCache() {
  const std::int64_t version = db_.dataVersion();
  if (version != readCacheDataVersion_) {  // another process committed: nothing kept is vouched for
    readCacheDataVersion_ = version;
    readCache_.clear();
    scoreHolds_.forgetKept();  // an operator's tool may have decided a held score
  }
  // This process's own writes are handled more finely than foreign commits: the cache gets the
  // list of changes and a way to read current values, instead of being emptied.
  readCache_.forgetChanged(store_.changes(), [this](const Path& p) { return store_.read(p); });
}

Json Service::dbSet(Session& s, const Json& r) {
  Path path = pathArg(r);
  const Json& value = r.at("value");
  checkValueDepth(value);
  std::optional<std::string> uid;
  if (s.user) uid = s.user->uid;
  // The rules are given the store, so the verdict can depend on what is there now and must be
  // reached before the write. The field they report tells applyAppWrite what is being written.
  PermittedWrite permitted = AccessRules::checkWrite(uid, path, value, store_);
  applyAppWrite(s, path, value, permitted.field);
  return nullptr;
}

Json Service::dbUpdate(Session& s, const Json& r) {
  Path base = pathArg(r);
  const Json& children = r.at("children");
  if (!children.is_object() || children.empty()) throw RequestError("Bad request: update needs children.");
  std::optional<std::string> uid;
  if (s.user) uid = s.user->uid;
  // Every child is checked before any is written: the update is all or nothing.
  std::vector<std::tuple<Path, const Json*, std::string>> writes;
  for (auto it = children.begin(); it != children.end(); ++it) {
    // A key may be a path of its own: base "a/b" with key "c/d" writes a/b/c/d.
    Path relative = Path::parse(it.key());
    // A root key would make the target the base itself, replacing the whole location instead of
    // updating children.
    if (relative.isRoot()) throw RequestError("Bad request: an update key must name a child.");
    Path target = base.join(relative);
    checkValueDepth(it.value());
    // The pointer refers into the request, which outlives this call, so values aren't copied. Each
    // child is checked against the store as it was before this update, and so doesn't see its
    // siblings' new values.
    writes.emplace_back(target, &it.value(), AccessRules::checkWrite(uid, target, it.value(), store_).field);
  }
  for (auto& [target, value, field] : writes) applyAppWrite(s, target, *value, field);
  return nullptr;
}

Json Service::dbOnDisconnect(Session& s, const Json& r) {
  Path path = pathArg(r);
  const Json& value = r.at("value");
  checkValueDepth(value);
  std::optional<std::string> uid;
  if (s.user) uid = s.user->uid;
  // Only the refusal matters here, so the result is dropped. The check is made when the write is
  // registered, not when it runs.
  AccessRules::checkWrite(uid, path, value, store_);
  if (s.kind == SessionKind::Tool) throw RequestError("Bad request: a tool's connection has no on-disconnect writes.");
  // Filed under the connection, not the account, so it belongs to this one connection's end.
  ledger_.addDisconnectWrite(s.connectionId, path, value);
  return nullptr;
}

Json Service::dbListen(Session& s, const Json& r) {
  std::int64_t id = r.at("id").get<std::int64_t>();
  Listener l;
  l.path = pathArg(r);
  if (auto q = r.find("query"); q != r.end() && !q->is_null()) l.query = TreeQuery::fromJson(*q);
  std::optional<std::string> uid;
  if (s.user) uid = s.user->uid;
  if (!AccessRules::mayRead(uid, l.path)) throw RequestError(errors::kPermissionDenied);
  // The client picks the id. Reusing one replaces the earlier listener, and the new one starts
  // undelivered, so it gets a full first value.
  s.listeners[id] = std::move(l);  // its first value goes out after this batch
  return nullptr;
}

Json Service::dbUnlisten(Session& s, const Json& r) {
  // Erasing an unknown id does nothing, so repeating an unlisten is harmless.
  s.listeners.erase(r.at("id").get<std::int64_t>());
  return nullptr;
}

// --- Messaging ---

Json Service::msgRegister(Session& s, const Json& r) {
  std::string installation = textArg(r, "installation");
  // The length is in bytes, not characters: 200 is accepted, 201 refused.
  if (installation.empty() || installation.size() > 200) throw RequestError("Bad request: invalid installation id.");
  // Kept in the session, so each new connection has to register before it can subscribe or
  // unsubscribe. No signed-in user is required.
  s.messagingToken = messaging_.tokenFor(installation);
  messagesWaiting_ = true;  // whatever waited for this installation goes out now
  return {{"token", s.messagingToken}};
}

Json Service::msgSubscribe(Session& s, const Json& r) {
  if (s.messagingToken.empty()) throw RequestError(errors::kNotRegistered);
  messaging_.subscribe(s.messagingToken, textArg(r, "topic"));
  return nullptr;
}

Json Service::msgUnsubscribe(Session& s, const Json& r) {
  if (s.messagingToken.empty()) throw RequestError(errors::kNotRegistered);
  messaging_.unsubscribe(s.messagingToken, textArg(r, "topic"));
  return nullptr;
}

}  // namespace zv::backend::core
