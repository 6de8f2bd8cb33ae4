/*
 * Operator commands are looked up by name in a fixed table and run against the backend service.
 * Every handler has the same signature: it checks the fields of the JSON body through the small
 * readers at the top, throws RequestError with the text to show when one is unfit, and otherwise
 * makes the service call. The actor is passed on to the calls that change something, together with
 * the reason. Handlers with nothing to report return null.
 */
#include "server/console/console_actions.h"

#include <utility>

#include "backend/error_texts.h"
#include "backend/review_queue.h"
#include "backend/stored_counts.h"

namespace zv::server::console {

namespace {
using backend::core::Json;
using backend::core::RequestError;
using backend::core::Service;

constexpr std::size_t kMaxText = 2000;

// Reads a text field. A missing or null one gives an empty string, or a refusal when required; a
// required one must also hold something besides whitespace. The value comes back untrimmed.
std::string text(const Json& body, const char* name, bool required) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) {
    if (required) throw RequestError(std::string("Bad request: \"") + name + "\" is required");
    return {};
  }
  // The limit counts bytes, not characters, so text with accented letters reaches it sooner.
  if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxText)
    throw RequestError(std::string("Bad request: \"") + name + "\" must be a text");
  std::string value = it->get<std::string>();
  if (required && value.find_first_not_of(" \t\r\n") == std::string::npos)
    throw RequestError(std::string("Bad request: \"") + name + "\" is required");
  return value;
}

// The value is read as 64 bits and compared with the 32-bit limits first, so that 3000000000 is
// refused rather than wrapped by the cast. A number with a fraction part, even 5.0, is not an
// integer here.
std::int32_t int32(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer() || it->get<std::int64_t>() < backend::core::kInt32Min ||
      it->get<std::int64_t>() > backend::core::kInt32Max)
    throw RequestError(std::string("Bad request: \"") + name + "\" must be a 32-bit integer");
  return static_cast<std::int32_t>(it->get<std::int64_t>());
}

Json adjustCoins(Service& s, const Json& body, const std::string& actor) {
  const std::int32_t delta = int32(body, "delta");
  if (delta == 0) throw RequestError("Bad request: \"delta\" must not be 0");
  const std::string uid = text(body, "uid", true);
  // An adjustment sets the accepted balance: on top of a raise nobody accepted yet it would accept
  // that raise with it, so the held change is decided first.
  for (const auto& hold : s.reviewQueue().coins)
    if (hold.uid == uid) throw RequestError(std::string(kDecideHeldCoinsFirst));
  // The reason is mandatory here, unlike in the other changes, where it may be left out.
  return {{"coin", s.adjustCoins(uid, delta, actor, text(body, "reason", true))}};
}

Json createPromo(Service& s, const Json& body, const std::string& actor) {
  const std::int32_t coins = int32(body, "coins");
  if (coins <= 0) throw RequestError("Bad request: \"coins\" must be above 0");
  s.createPromoCode(text(body, "code", true), coins, actor, text(body, "reason", false));
  return nullptr;
}

Json disablePromo(Service& s, const Json& body, const std::string& actor) {
  s.disablePromoCode(text(body, "code", true), actor, text(body, "reason", false));
  return nullptr;
}

Json sendMessage(Service& s, const Json& body, const std::string& actor) {
  backend::core::OutgoingMessage message;
  message.title = text(body, "title", true);
  message.body = text(body, "body", true);
  return {{"installations", s.sendToTopic(text(body, "topic", true), message, actor, text(body, "reason", false))}};
}

Json setVersion(Service& s, const Json& body, const std::string& actor) {
  const std::int32_t version = int32(body, "version");
  if (version < 0) throw RequestError("Bad request: \"version\" must not be negative");
  s.setMinimumVersion(version, actor, text(body, "reason", false));
  return nullptr;
}

// The unused parameters keep the signature the table needs; reading the queue takes neither a body
// nor an actor.
Json reviewList(Service& s, const Json&, const std::string&) { return backend::core::toJson(s.reviewQueue()); }

Json reviewPlayer(Service& s, const Json& body, const std::string&) {
  return backend::core::toJson(s.playerReview(text(body, "uid", true)));
}

// A held item's id and what the operator decided about it.
std::pair<std::int64_t, backend::core::ReviewDecision> decision(const Json& body) {
  auto id = body.find("id");
  if (id == body.end() || !id->is_number_integer() || id->get<std::int64_t>() <= 0)
    throw RequestError("Bad request: \"id\" must be a held item's number");
  auto decided = backend::core::parseReviewDecision(text(body, "decision", true));
  if (!decided) throw RequestError("Bad request: \"decision\" must be \"release\" or \"reject\"");
  // Both the id and the decision have been checked by now, so the callers can pass them straight
  // to the service. The id alone does not say which queue it belongs to: the action's name picks
  // between scores and coins.
  return {id->get<std::int64_t>(), *decided};
}

Json decideScore(Service& s, const Json& body, const std::string& actor) {
  const auto [id, decided] = decision(body);
  s.decideScoreHold(id, decided, actor, text(body, "reason", false));
  return nullptr;
}

Json decideCoins(Service& s, const Json& body, const std::string& actor) {
  const auto [id, decided] = decision(body);
  s.decideCoinHold(id, decided, actor, text(body, "reason", false));
  return nullptr;
}

// Built on the first call and never changed afterwards, so the pointers findAction gives out stay
// valid while the program runs.
const std::vector<Action>& actions() {
  static const std::vector<Action> table = {
      {"coins.adjust", adjustCoins}, {"promo.create", createPromo}, {"promo.disable", disablePromo},
      {"message.send", sendMessage}, {"version.set", setVersion},
      {"review.list", reviewList},   {"review.player", reviewPlayer}, {"score.decide", decideScore},
      {"coins.decide", decideCoins},
  };
  return table;
}
}  // namespace

// Names must match exactly; null means there is no such action.
const Action* findAction(std::string_view name) {
  for (const Action& a : actions())
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace zv::server::console
