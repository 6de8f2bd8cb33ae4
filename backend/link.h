// The only way a client reaches a backend: requests with one reply each, and pushes the backend
// sends on its own (listener values, listener errors, messages). Everything is plain JSON so a
// network transport can carry it unchanged; the embedded host passes the same objects in memory.
//
// Requests  {"op": "db.set", "path": "/users/x/coin", "value": 250}
// Replies   {"ok": true, "value": ...} or {"ok": false, "error": "Permission denied"}
// Pushes    {"push": "value", "listener": 7, "value": ...}        (a plain location)
//           {"push": "value", "listener": 7, "children": [[key, value], ...]}  (a query, first)
//           {"push": "changes", "listener": 7, "changes": [...]}  (a query, then: child_changes.h)
//           {"push": "listenError", "listener": 7, "error": "..."}
//           {"push": "message", "message": {"messageId", "from", "title", "body", "data"}}
//
// Ops: auth.create, auth.signIn {email, password} -> {uid, email, token}; auth.resume {token};
// auth.signOut; auth.delete; auth.sendReset {email}; db.get {path, query?}; db.set {path, value};
// db.update {path, children: {"/child/": value}}; db.onDisconnect {path, value};
// db.listen {id, path, query?}; db.unlisten {id}; msg.register {installation} -> {token};
// msg.subscribe / msg.unsubscribe {topic}. A query is {orderByChild, limitToLast?, equalTo?}.
// Requests nested too deeply or too large, values nested too deeply and paths too long are
// faulted with a "Bad request: ..." or "Invalid path: ..." text (request_limits.h).
#pragma once

#include <functional>
#include <memory>

#include "backend/json.h"
#include "backend/shared_read.h"

namespace zv::backend::core {

class Link {
 public:
  using ReplyHandler = std::function<void(Json reply)>;
  using PushHandler = std::function<void(Json push)>;
  // `read`, when set, is a db.get's result shared with other readers (shared_read.h); the reply
  // is then {"ok": true} and its value is read->result().
  using SharedReplyHandler = std::function<void(Json reply, std::shared_ptr<const SharedRead> read)>;

  virtual ~Link() = default;

  // Callable from any thread. Requests are handled in the order sent. The handlers run on the
  // link's delivery thread (or inside send() when the connection is already gone), so a receiver
  // hands what they bring on to its own thread.
  virtual void send(Json request, ReplyHandler onReply) = 0;
  // As send(), for a receiver that passes a read's result on as it is (a server sending its
  // text) rather than taking it apart. A link that cannot share gives every reply plainly.
  virtual void sendSharing(Json request, SharedReplyHandler onReply) {
    send(std::move(request), [onReply = std::move(onReply)](Json reply) {
      if (onReply) onReply(std::move(reply), nullptr);
    });
  }
  // Set before the first send.
  virtual void setPushHandler(PushHandler onPush) = 0;
  // Ends the connection cleanly (its on-disconnect writes run). Requests already sent are still
  // carried out, but no handler runs once close() has returned.
  virtual void close() = 0;
};

}  // namespace zv::backend::core
