// Push messaging: one registration token per app installation, topic subscriptions per token, and
// an inbox per token where operator messages wait until a connection holding the token takes
// them (store and forward, as push services do for devices that are off).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/json.h"
#include "backend/database.h"

namespace zv::backend::core {

struct OutgoingMessage {
  std::string title;
  std::string body;
  Json data = Json::object();  // text values
};

class MessagingStore {
 public:
  explicit MessagingStore(Database& db) : db_(db) {}

  // The installation's token, made on first use and the same ever after.
  std::string tokenFor(std::string_view installation);
  bool knownToken(std::string_view token);
  static bool validTopic(std::string_view topic);
  void subscribe(std::string_view token, std::string_view topic);
  void unsubscribe(std::string_view token, std::string_view topic);

  // Each returns how many installations will receive the message.
  std::int64_t sendToTopic(std::string_view topic, const OutgoingMessage& message, std::int64_t nowMs);
  std::int64_t sendToToken(std::string_view token, const OutgoingMessage& message, std::int64_t nowMs);

  // Removes and returns the waiting messages of a token, oldest first, as delivered to clients:
  // {"messageId", "from", "title", "body", "data"}.
  std::vector<Json> takeInbox(std::string_view token);

 private:
  void enqueue(std::string_view token, const Json& message, std::int64_t nowMs);
  Database& db_;
};

}  // namespace zv::backend::core
