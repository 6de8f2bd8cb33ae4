// Push messaging: start() registers this installation; the token-received event then brings the
// registration token, and message-received every message an operator sends to the token or to
// a topic it is subscribed to (messages that waited while the app was away arrive at start).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/internal/client_core.h"
#include "platform/backend/internal/completion.h"

namespace zv::backend {

class Messaging {
 public:
  explicit Messaging(std::shared_ptr<ClientCore> core) : core_(std::move(core)) {}

  void start() const { core_->startMessaging(); }
  Pending<void> subscribe(std::string_view topic) const { return topicCall("msg.subscribe", topic); }
  Pending<void> unsubscribe(std::string_view topic) const { return topicCall("msg.unsubscribe", topic); }
  std::optional<std::string> token() const { return core_->messagingToken(); }

  Event<std::string>& tokenReceived() const { return core_->tokenReceived; }
  Event<Message>& messageReceived() const { return core_->messageReceived; }

 private:
  Pending<void> topicCall(const char* op, std::string_view topic) const;
  std::shared_ptr<ClientCore> core_;
};

}  // namespace zv::backend
