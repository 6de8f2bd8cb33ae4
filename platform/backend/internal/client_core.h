// The state one client shares between its Auth, Database and Messaging faces: the connection to
// the backend, the requests waiting for a reply, the listeners, the signed-in user and the
// messaging registration. Main thread only. Whatever arrives from the link on another thread is
// posted to the MainThreadQueue first.
//
// Reachability: while the device is offline there is no connection. Calls fault with
// errors::kOffline, listeners report it once, and the backend sees the connection end (its
// on-disconnect writes run). When the device is back online the client connects again, resumes
// the signed-in user, re-registers messaging and every listener; a listener hears again only if
// its value changed meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/json.h"
#include "backend/link.h"
#include "platform/backend/internal/query_result.h"
#include "platform/engine/internal/event.h"
#include "platform/engine/internal/main_thread_queue.h"

namespace zv::backend {

using LinkFactory = std::function<std::unique_ptr<core::Link>()>;

struct ClientOptions {
  // Whether the device can reach the network right now; empty means always.
  std::function<bool()> reachable;
  // Names this installation of the app to push messaging (one registration token each). Keep it
  // in the device's data folder; empty gives a new one per client.
  std::string installationId;
};

struct User {
  std::string userId;
  std::string email;
  bool operator==(const User&) const = default;
};

struct Message {
  std::string messageId;
  std::string from;  // "/topics/<topic>" for a topic message, empty for one sent to the token
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

struct Reply {
  enum class Kind { Ok, Fault, Canceled } kind = Kind::Ok;
  std::string error;
  core::Json value;
};

// What a listener hears, shared with whoever keeps it: a plain location's value, or a query's
// result (which after the first one is the previous result with the backend's changes applied).
struct ListenerValue {
  std::shared_ptr<const core::Json> value;
  std::shared_ptr<const QueryResult> result;
};

class ClientCore : public std::enable_shared_from_this<ClientCore> {
 public:
  // The reply may be moved from: each handler is its only reader.
  using ReplyHandler = std::function<void(Reply&)>;
  using ValueHandler = std::function<void(const ListenerValue&)>;
  using ErrorHandler = std::function<void(const std::string&)>;

  ClientCore(LinkFactory connect, MainThreadQueue& queue, ClientOptions options);
  ~ClientCore();

  MainThreadQueue& queue() { return queue_; }
  void post(std::function<void()> work) { queue_.post(std::move(work)); }

  // The handler always runs later, from the queue.
  void request(core::Json request, ReplyHandler onReply);
  std::int64_t addListener(core::Json target, ValueHandler onValue, ErrorHandler onError);
  void removeListener(std::int64_t id);
  // Follows the reachability switch; called each frame and before every call.
  void update();
  // Ends the connection cleanly; waiting calls end canceled, later calls fault.
  void shutdown();

  // Auth state, kept here so a new connection can resume the user.
  const std::optional<User>& user() const { return user_; }
  void signedIn(User user, std::string token);
  void signedOut();
  Event<std::optional<User>> stateChanged;

  // Messaging.
  void startMessaging();
  void ensureMessagingRegistered();
  const std::optional<std::string>& messagingToken() const { return token_; }
  Event<std::string> tokenReceived;
  Event<Message> messageReceived;

 private:
  struct ListenerEntry {
    core::Json target;  // {path, query?} as sent in db.listen
    ValueHandler onValue;
    ErrorHandler onError;
    ListenerValue last;  // what it heard last: a reconnect's first value is compared with it
    bool offlineReported = false;
  };

  bool ensureLink();
  void openLink();
  void dropLink(std::string_view error);
  // Ends every call still waiting for a reply with `kind` (and `error`), from the queue.
  void failOutstanding(Reply::Kind kind, std::string_view error);
  bool reachableNow() const;
  void sendListen(std::int64_t id);
  void sendRegister();
  void onReply(std::uint64_t generation, std::uint64_t id, core::Json reply);
  // `children` is a query's whole result, already taken out of the push on the link's thread.
  void onPush(std::uint64_t generation, core::Json push, std::shared_ptr<const QueryResult> children);
  void onListenerPush(ListenerEntry& l, std::int64_t id, core::Json& push, std::shared_ptr<const QueryResult> children);
  void raiseStateChanged();

  LinkFactory connect_;
  MainThreadQueue& queue_;
  ClientOptions options_;
  std::unique_ptr<core::Link> link_;
  std::uint64_t generation_ = 0;  // replies and pushes of an earlier link are ignored
  bool closed_ = false;
  std::uint64_t nextRequest_ = 0;
  std::map<std::uint64_t, ReplyHandler> outstanding_;
  std::int64_t nextListener_ = 0;
  std::map<std::int64_t, ListenerEntry> listeners_;

  std::optional<User> user_;
  std::string authToken_;

  bool messagingWanted_ = false;    // registered on every connection once asked for
  bool messagingStarted_ = false;   // events flow to the app
  bool registeredOnLink_ = false;
  std::optional<std::string> token_;
  std::vector<Message> heldMessages_;  // arrived before start
};

}  // namespace zv::backend
