// The REST surface's own rules, free of any networking: how a "/db/<path>.json?..." target reads,
// which HTTP status an error text gets, how a query's children come out as a JSON object, and the
// events of a stream.
//
//   GET    /db/users/<uid>.json                                 the value, or null
//   GET    /db/users.json?orderBy="totalwin"&limitToLast=10     the children in query order
//   PUT    /db/users/<uid>/coin.json      body: a value         sets it, answers with the value
//   PATCH  /db/users/<uid>.json           body: {"child": v}    several children at once
//   DELETE /db/users/<uid>/dil.json                             removes it, answers null
//   GET with "Accept: text/event-stream"                         events put / patch / keep-alive
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace zv::server {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct DbTarget {
  std::string path;  // "/users/abc"; "/" for the root
  Json query;        // null, or the link's query object
};

// The target's path and query, or the reason it is refused (as a "Bad request: ..." or
// "Invalid path: ..." text).
std::variant<DbTarget, std::string> parseDbTarget(std::string_view target);
std::string percentDecode(std::string_view text, bool plusIsSpace);
// The token of "Bearer TOKEN"; nullopt when the header is missing or of another scheme.
std::optional<std::string> bearerToken(std::string_view authorization);

unsigned statusForError(std::string_view error);
std::string errorBody(std::string_view error);

// A db.get or listener value ({"value": v} or {"children": [[key, v], ...]}) as the REST body:
// the value itself, or the children as one object whose members keep the query's order.
OrderedJson restValue(const Json& result);
// restValue() as the text of a response body.
std::string restBody(const Json& result);

// Turns successive values of one listener into server-sent events: the first is a "put" of the
// whole value at "/"; later ones, while the value stays an object, a "patch" of the members that
// changed (removed ones as null), so a stream of a record does not resend the record per change;
// otherwise a "put" again.
class EventStreamEncoder {
 public:
  explicit EventStreamEncoder(bool ordered) : ordered_(ordered) {}
  // The event text for a listener push, or "" when the value did not change.
  std::string next(const Json& push);
  static std::string keepAlive();
  static std::string cancel(std::string_view error);

 private:
  bool ordered_;  // a query: order matters, so changes go out whole
  std::optional<OrderedJson> last_;
};

}  // namespace zv::server
