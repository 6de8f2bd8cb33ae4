/*
 * Turns the text of one WebSocket frame into a request for the core, or into a refusal, and builds
 * the replies that go back. Reading checks in a fixed order: size and JSON, then the id, the op,
 * the listener's number and last the paths. Since the id comes first, each later refusal can echo
 * it.
 */
#include "server/wire_request.h"

#include "common/bounded_json.h"
#include "server/path_guard.h"

namespace zv::server {

std::optional<std::string> refuseRequestPaths(const Json& core) {
  if (auto path = core.find("path"); path != core.end()) {
    if (!path->is_string()) return std::string("Bad request: \"path\" must be a text");
    if (auto why = refusePath(path->get_ref<const std::string&>())) return why;
  }
  if (auto children = core.find("children"); children != core.end()) {
    if (!children->is_object()) return std::string("Bad request: \"children\" must be an object");
    // Only the keys of an update's children are paths; their values are not looked at here.
    for (auto it = children->begin(); it != children->end(); ++it)
      if (auto why = refusePath(it.key())) return why;
  }
  return std::nullopt;
}

std::variant<WireRequest, WireRefusal> readWireRequest(std::string_view frame, std::size_t maxBytes) {
  common::JsonLimits limits;
  limits.maxBytes = maxBytes;
  auto parsed = common::parseBoundedJson(frame, limits);
  if (!parsed) return WireRefusal{nullptr, "Bad request: " + parsed.error};
  Json& message = *parsed.value;
  if (!message.is_object()) return WireRefusal{nullptr, "Bad request: a request must be a JSON object"};
  auto id = message.find("id");
  if (id == message.end() || !id->is_number_integer())
    return WireRefusal{nullptr, "Bad request: a request needs an integer \"id\""};
  WireRequest out;
  out.id = *id;
  // The wire's id has to leave the message before the core sees it, because for a listen the core
  // reads "id" as the listener's number.
  message.erase(id);
  auto op = message.find("op");
  if (op == message.end() || !op->is_string()) return WireRefusal{out.id, "Bad request: a request needs an \"op\" text"};
  out.op = op->get<std::string>();
  if (out.op == "db.listen" || out.op == "db.unlisten") {
    auto listener = message.find("listener");
    if (listener == message.end() || !listener->is_number_integer())
      return WireRefusal{out.id, "Bad request: " + out.op + " needs an integer \"listener\""};
    out.listener = listener->get<std::int64_t>();
    message.erase(listener);
    // With id 5 and listener 7, the reply will carry 5 while the core gets "id": 7.
    message["id"] = *out.listener;
  }
  if (auto why = refuseRequestPaths(message)) return WireRefusal{out.id, *why};
  out.core = std::move(message);
  return out;
}

Json wireReply(const Json& id, Json coreReply) {
  coreReply["id"] = id;
  return coreReply;
}

std::string sharedReadReply(const Json& id, const backend::core::SharedRead& read) {
  const std::string& value = read.linkText();
  // The value is spliced in as text without being parsed, so it must already be JSON: id 5 and the
  // text 250 give {"id":5,"ok":true,"value":250}.
  std::string text = R"({"id":)" + id.dump() + R"(,"ok":true,"value":)";
  text.reserve(text.size() + value.size() + 1);
  text += value;
  text += '}';
  return text;
}

Json wireError(const Json& id, std::string_view error) { return {{"id", id}, {"ok", false}, {"error", error}}; }

}  // namespace zv::server
