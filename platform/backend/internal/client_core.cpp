/*
 * Moves requests, replies and pushes between one link and the main thread. request() numbers a
 * call, keeps its handler in outstanding_ and sends it; the answer is posted to the queue, where
 * onReply() finds the handler by that number. Pushes take the same road to onPush(), which passes
 * them to a listener or to messaging. ensureLink() opens or drops the link as reachability
 * changes, and generation_ goes up both times, so work posted for an older link is recognised. The
 * link's callbacks hold the core weakly, because it can be gone when the queue drains.
 */
#include "platform/backend/internal/client_core.h"

#include "backend/credentials.h"
#include "platform/backend/internal/client_errors.h"
#include "platform/engine/internal/log.h"

namespace zv::backend {

using core::Json;

namespace {
// A reply without "ok" counts as a fault, and an Ok reply without "value" carries a null value.
Reply toReply(Json r) {
  if (r.value("ok", false)) {
    auto v = r.find("value");
    return {Reply::Kind::Ok, {}, v != r.end() ? std::move(*v) : Json()};
  }
  return {Reply::Kind::Fault, r.value("error", std::string("Unknown backend error.")), {}};
}

// Data values that are not strings are kept as their JSON text: the number 5 becomes "5".
Message toMessage(const Json& m) {
  Message out{m.value("messageId", ""), m.value("from", ""), m.value("title", ""), m.value("body", ""), {}};
  if (auto d = m.find("data"); d != m.end() && d->is_object())
    for (auto it = d->begin(); it != d->end(); ++it)
      out.data[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return out;
}
}  // namespace

ClientCore::ClientCore(LinkFactory connect, MainThreadQueue& queue, ClientOptions options)
    : connect_(std::move(connect)), queue_(queue), options_(std::move(options)) {
  if (options_.installationId.empty()) options_.installationId = core::randomAlphanumeric(22);
}

ClientCore::~ClientCore() { shutdown(); }

// True means there is a link to send on. While reachable without a link, each call tries to open
// one, so update() retries every frame after a failed connect.
bool ClientCore::ensureLink() {
  if (closed_) return false;
  if (!reachableNow()) {
    if (link_) dropLink(errors::kOffline);
    for (auto& [id, l] : listeners_) {
      if (l.offlineReported) continue;
      // openLink() clears this flag, so a listener reports each outage once however many frames it
      // lasts.
      l.offlineReported = true;
      if (l.onError) post([cb = l.onError] { cb(std::string(errors::kOffline)); });
    }
    return false;
  }
  if (!link_) openLink();
  return link_ != nullptr;
}

void ClientCore::openLink() {
  link_ = connect_ ? connect_() : nullptr;
  if (!link_) return;
  ++generation_;
  registeredOnLink_ = false;
  std::weak_ptr<ClientCore> weak = weak_from_this();
  MainThreadQueue* q = &queue_;
  // Taken after the increment, so it names this link. The first link is 1, dropping it makes 2 and
  // the next link is 3; a late push still carrying 1 is then ignored.
  const std::uint64_t gen = generation_;
  link_->setPushHandler([weak, q, gen](Json push) {
    // A query's whole result is taken apart here, on the link's thread: ten thousand children
    // would otherwise cost the main thread a frame.
    std::shared_ptr<const QueryResult> children;
    if (auto c = push.find("children"); c != push.end()) {
      children = QueryResult::fromChildren(std::move(*c));
      push.erase("children");
    }
    q->post([weak, gen, p = std::move(push), children = std::move(children)]() mutable {
      if (auto self = weak.lock()) self->onPush(gen, std::move(p), std::move(children));
    });
  });
  // Whatever the previous connection carried comes back, in this order, before any new call.
  if (!authToken_.empty()) {
    request({{"op", "auth.resume"}, {"token", authToken_}}, [this, weak](const Reply& r) {
      // failOutstanding() posts handlers without holding the core, so this one may run after the
      // core is destroyed; weak is tested before any member is touched.
      if (weak.expired() || r.kind != Reply::Kind::Fault) return;
      if (r.error == errors::kConnectionLost || r.error == errors::kOffline) return;  // resumed on the next link
      log::warn("backend: the signed-in user could not be resumed: " + r.error);
      signedOut();
    });
  }
  if (messagingWanted_) sendRegister();
  for (auto& [id, l] : listeners_) {
    l.offlineReported = false;
    sendListen(id);
  }
}

bool ClientCore::reachableNow() const { return !options_.reachable || options_.reachable(); }

void ClientCore::dropLink(std::string_view error) {
  link_->close();
  link_.reset();
  // From here on replies of the closed link no longer match, so the waiting handlers are faulted
  // now and cannot run a second time.
  ++generation_;
  failOutstanding(Reply::Kind::Fault, error);
}

void ClientCore::failOutstanding(Reply::Kind kind, std::string_view error) {
  // Taken out first: a handler may start a new call, which must not land in the list being ended.
  auto waiting = std::move(outstanding_);
  outstanding_.clear();
  for (auto& [id, handler] : waiting)
    post([h = std::move(handler), kind, e = std::string(error)] {
      Reply r{kind, e, {}};
      h(r);
    });
}

void ClientCore::request(Json request, ReplyHandler onReply) {
  if (!ensureLink()) {
    // Closed comes first; a reachable device without a link means connecting failed; otherwise the
    // device is offline.
    std::string error(closed_ ? errors::kClientClosed : reachableNow() ? errors::kConnectionLost : errors::kOffline);
    post([h = std::move(onReply), error] {
      Reply r{Reply::Kind::Fault, error, {}};
      if (h) h(r);
    });
    return;
  }
  const std::uint64_t id = ++nextRequest_;
  // Stored before sending, so the reply finds it. Without a handler nothing is stored and
  // onReply() drops the answer.
  if (onReply) outstanding_[id] = std::move(onReply);
  std::weak_ptr<ClientCore> weak = weak_from_this();
  MainThreadQueue* q = &queue_;
  const std::uint64_t gen = generation_;
  link_->send(std::move(request), [weak, q, gen, id](Json reply) {
    q->post([weak, gen, id, r = std::move(reply)]() mutable {
      if (auto self = weak.lock()) self->onReply(gen, id, std::move(r));
    });
  });
}

void ClientCore::onReply(std::uint64_t generation, std::uint64_t id, Json reply) {
  if (generation != generation_) return;  // already faulted when that link dropped
  auto it = outstanding_.find(id);
  if (it == outstanding_.end()) return;
  ReplyHandler handler = std::move(it->second);
  // Erased before the handler runs, since the handler may start requests or shut the client down,
  // both of which change this map.
  outstanding_.erase(it);
  Reply r = toReply(std::move(reply));
  handler(r);
}

void ClientCore::onPush(std::uint64_t generation, Json push, std::shared_ptr<const QueryResult> children) {
  if (generation != generation_) return;
  const std::string kind = push.value("push", "");
  if (kind == "message") {
    Message m = toMessage(push["message"]);
    if (messagingStarted_) messageReceived(m);
    else heldMessages_.push_back(std::move(m));
    return;
  }
  const std::int64_t id = push.value("listener", std::int64_t{-1});
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  if (kind == "listenError") {
    // Copied out because erasing the entry destroys it; the handler may then add or remove
    // listeners freely.
    ErrorHandler onError = it->second.onError;
    listeners_.erase(it);
    if (onError) onError(push.value("error", std::string("Listener canceled.")));
    return;
  }
  onListenerPush(it->second, id, push, std::move(children));
}

void ClientCore::onListenerPush(ListenerEntry& l, std::int64_t id, Json& push, std::shared_ptr<const QueryResult> children) {
  ListenerValue heard;
  if (push.value("push", "") == "changes") {
    if (!l.last.result) return;  // changes to a value this client never had: not from this link
    try {
      heard.result = l.last.result->applied(std::move(push["changes"]));
    } catch (const std::exception& e) {
      // The result kept here and the backend's disagree: ask for the whole value again.
      log::warn(std::string("backend: a listener's changes did not fit its result: ") + e.what());
      // With no last result, further changes are skipped until the whole result arrives, and that
      // one is then delivered without being compared with the old.
      l.last = {};
      sendListen(id);
      return;
    }
  } else if (children) {
    // A reconnect re-sends what the listener had.
    if (l.last.result && l.last.result->sameChildren(*children)) return;
    heard.result = std::move(children);
  } else {
    auto value = std::make_shared<const Json>(std::move(push["value"]));
    // Compares contents, not pointers, so an equal value sent again after a reconnect stays
    // silent.
    if (l.last.value && *l.last.value == *value) return;
    heard.value = std::move(value);
  }
  // Stored before the handler is called, because the handler may remove this listener and leave l
  // dangling.
  l.last = heard;
  ValueHandler onValue = l.onValue;  // the handler may remove its own listener
  if (onValue) onValue(heard);
}

std::int64_t ClientCore::addListener(Json target, ValueHandler onValue, ErrorHandler onError) {
  const std::int64_t id = ++nextListener_;
  // Stored before ensureLink(), so that offline the new entry also gets its one kOffline report
  // and then waits for openLink() to send it.
  listeners_[id] = {std::move(target), std::move(onValue), std::move(onError), {}, false};
  if (ensureLink()) {
    sendListen(id);
  } else if (closed_) {
    auto cb = listeners_[id].onError;
    listeners_.erase(id);
    if (cb) post([cb] { cb(std::string(errors::kClientClosed)); });
  }
  return id;
}

void ClientCore::sendListen(std::int64_t id) {
  // The id must still be in listeners_, as at() throws otherwise. The stored target is copied, so
  // it can be sent again on every new link.
  Json request = listeners_.at(id).target;
  request["op"] = "db.listen";
  request["id"] = id;
  this->request(std::move(request), [this, weak = weak_from_this(), id](const Reply& r) {
    if (weak.expired() || r.kind != Reply::Kind::Fault) return;
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    if (r.error == errors::kConnectionLost || r.error == errors::kOffline) return;  // kept for the next link
    ErrorHandler onError = it->second.onError;
    listeners_.erase(it);
    if (onError) onError(r.error);
  });
}

void ClientCore::removeListener(std::int64_t id) {
  if (!listeners_.erase(id)) return;
  // Sent straight on the link, not through request(), which could open one just for this. Without
  // a link nothing needs sending: the entry is gone, so the next link never asks for it.
  if (link_ && !closed_) link_->send({{"op", "db.unlisten"}, {"id", id}}, nullptr);
}

void ClientCore::update() {
  if (!closed_) ensureLink();
}

void ClientCore::shutdown() {
  if (closed_) return;
  // Set first, so from here ensureLink() refuses to open another link. The listeners are cleared
  // below without a call to their error handlers.
  closed_ = true;
  if (link_) {
    link_->close();
    link_.reset();
  }
  ++generation_;
  failOutstanding(Reply::Kind::Canceled, {});
  listeners_.clear();
}

void ClientCore::signedIn(User user, std::string token) {
  // Signing in again as the same user replaces the token but raises no event.
  bool changed = user_ != user;
  user_ = std::move(user);
  authToken_ = std::move(token);
  if (changed) raiseStateChanged();
}

void ClientCore::signedOut() {
  authToken_.clear();
  if (!user_) return;
  user_.reset();
  raiseStateChanged();
}

void ClientCore::raiseStateChanged() {
  // Raised from the queue, so a handler never runs inside the call that changed the user.
  post([weak = weak_from_this()] {
    // Passes the user as it is when the queue drains. Signing in and out before one drain gives
    // two events, both with no user.
    if (auto self = weak.lock()) self->stateChanged(self->user_);
  });
}

void ClientCore::startMessaging() {
  if (messagingStarted_) return;
  messagingStarted_ = true;
  ensureMessagingRegistered();
  post([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    // A token that came before the start was not announced then, so it is announced here, ahead of
    // the held messages.
    if (self->token_) self->tokenReceived(*self->token_);
    auto held = std::move(self->heldMessages_);
    self->heldMessages_.clear();
    for (auto& m : held) self->messageReceived(m);
  });
}

void ClientCore::ensureMessagingRegistered() {
  // Set even when offline, so that openLink() registers once a connection is there.
  messagingWanted_ = true;
  if (!registeredOnLink_ && ensureLink()) sendRegister();
}

void ClientCore::sendRegister() {
  // Set before the reply, so a second call meanwhile does not register again; a failed reply
  // clears it and lets a later call retry.
  registeredOnLink_ = true;
  request({{"op", "msg.register"}, {"installation", options_.installationId}},
          [this, weak = weak_from_this()](const Reply& r) {
            if (weak.expired()) return;
            if (r.kind != Reply::Kind::Ok) {
              registeredOnLink_ = false;
              if (r.kind == Reply::Kind::Fault) log::warn("backend: messaging registration failed: " + r.error);
              return;
            }
            std::string token = r.value.value("token", "");
            // The first token differs from the empty optional and counts as a change; the same
            // token after a reconnect is not announced again.
            bool changed = token_ != token;
            token_ = token;
            if (changed && messagingStarted_) tokenReceived(token);
          });
}

}  // namespace zv::backend
