/*
 * Sends a topic subscribe or unsubscribe request over the client's link and hands back a Pending
 * that the reply completes, cancels or faults.
 */
#include "platform/backend/internal/messaging.h"

#include "platform/backend/internal/pending_reply.h"

namespace zv::backend {

Pending<void> Messaging::topicCall(const char* op, std::string_view topic) const {
  auto state = detail::newPending<void>(*core_);
  core_->ensureMessagingRegistered();  // the link carries the registration first
  core_->request({{"op", op}, {"topic", topic}}, detail::resolveVoid(state));
  return Pending<void>(state);
}

}  // namespace zv::backend
