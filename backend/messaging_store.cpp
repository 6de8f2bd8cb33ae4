/*
 * Keeps installations, topic subscriptions and waiting messages in three tables joined by the
 * token. A topic send looks up the subscribed tokens and puts one inbox row per token; a direct
 * send checks the token and puts one row. takeInbox later reads the rows back in id order and
 * deletes them. No transaction is opened here, so steps that must hold together depend on the
 * caller's.
 */
#include "backend/messaging_store.h"

#include "backend/credentials.h"
#include "backend/error_texts.h"

namespace zv::backend::core {

namespace {
// The random messageId is drawn once per call, so the copies of one topic message share it. Data
// that is not a JSON object goes out as {}.
Json wireMessage(const OutgoingMessage& m, std::string from) {
  return {{"messageId", randomAlphanumeric(20)},
          {"from", std::move(from)},
          {"title", m.title},
          {"body", m.body},
          {"data", m.data.is_object() ? m.data : Json::object()}};
}
}  // namespace

std::string MessagingStore::tokenFor(std::string_view installation) {
  Statement& s = db_.cached("SELECT token FROM installations WHERE installation=?1");
  s.bind(1, installation);
  std::optional<std::string> token;
  if (s.step()) token = s.text(0);
  // The token is copied out first, because reset() discards the row along with the bindings.
  s.reset();
  if (token) return *token;
  std::string fresh = randomAlphanumeric(64);
  Statement& ins = db_.cached("INSERT INTO installations(installation, token) VALUES(?1, ?2)");
  ins.bind(1, installation).bind(2, fresh);
  ins.run();
  return fresh;
}

bool MessagingStore::knownToken(std::string_view token) {
  Statement& s = db_.cached("SELECT 1 FROM installations WHERE token=?1");
  s.bind(1, token);
  bool found = s.step();
  s.reset();
  return found;
}

// Topic names as push services accept them: 1 to 900 of letters, digits and "-_.~%".
bool MessagingStore::validTopic(std::string_view topic) {
  if (topic.empty() || topic.size() > 900) return false;
  for (unsigned char c : topic) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.' || c == '~' || c == '%';
    if (!ok) return false;
  }
  return true;
}

void MessagingStore::subscribe(std::string_view token, std::string_view topic) {
  if (!validTopic(topic)) throw RequestError(errors::kInvalidTopic);
  // Subscribing twice leaves one row and is no error.
  Statement& s = db_.cached("INSERT INTO topic_subscriptions(token, topic) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
  s.bind(1, token).bind(2, topic);
  s.run();
}

// Removing a subscription that does not exist deletes nothing and passes quietly; a malformed
// topic still throws.
void MessagingStore::unsubscribe(std::string_view token, std::string_view topic) {
  if (!validTopic(topic)) throw RequestError(errors::kInvalidTopic);
  Statement& s = db_.cached("DELETE FROM topic_subscriptions WHERE token=?1 AND topic=?2");
  s.bind(1, token).bind(2, topic);
  s.run();
}

std::int64_t MessagingStore::sendToTopic(std::string_view topic, const OutgoingMessage& message, std::int64_t nowMs) {
  if (!validTopic(topic)) throw RequestError(errors::kInvalidTopic);
  std::vector<std::string> tokens;
  Statement& s = db_.cached("SELECT token FROM topic_subscriptions WHERE topic=?1");
  s.bind(1, topic);
  while (s.step()) tokens.push_back(s.text(0));
  // The tokens are collected in full and the read is finished before the inserts begin.
  s.reset();
  // A message to topic "news" arrives with from "/topics/news"; one sent straight to a token has
  // an empty from.
  Json wire = wireMessage(message, "/topics/" + std::string(topic));
  for (const auto& t : tokens) enqueue(t, wire, nowMs);
  // A topic without subscribers returns 0 and stores nothing, so a later subscriber does not get
  // the message.
  return static_cast<std::int64_t>(tokens.size());
}

std::int64_t MessagingStore::sendToToken(std::string_view token, const OutgoingMessage& message, std::int64_t nowMs) {
  if (!knownToken(token)) throw RequestError(errors::kUnknownToken);
  enqueue(token, wireMessage(message, ""), nowMs);
  return 1;
}

void MessagingStore::enqueue(std::string_view token, const Json& message, std::int64_t nowMs) {
  Statement& s = db_.cached("INSERT INTO inbox(token, message, created_ms) VALUES(?1, ?2, ?3)");
  s.bind(1, token).bind(2, message.dump()).bind(3, nowMs);
  s.run();
}

std::vector<Json> MessagingStore::takeInbox(std::string_view token) {
  std::vector<Json> out;
  std::int64_t lastId = 0;
  Statement& s = db_.cached("SELECT id, message FROM inbox WHERE token=?1 ORDER BY id");
  s.bind(1, token);
  while (s.step()) {
    lastId = s.int64(0);
    // A message that fails to parse throws here, before the delete, so the inbox keeps its rows.
    out.push_back(Json::parse(s.textView(1)));
  }
  s.reset();
  if (!out.empty()) {
    // Deletes only up to the last id read. If rows 4 and 7 were read and row 9 came in meanwhile,
    // row 9 stays for the next call.
    Statement& d = db_.cached("DELETE FROM inbox WHERE token=?1 AND id<=?2");
    d.bind(1, token).bind(2, lastId);
    d.run();
  }
  return out;
}

}  // namespace zv::backend::core
