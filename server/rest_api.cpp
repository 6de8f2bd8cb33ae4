/*
 * Translates between HTTP and the backend's JSON: an address becomes a path and query, a token is
 * cut out of its header, an error text becomes a status, and a result becomes the body a REST
 * client reads. parseDbTarget() decodes and checks before anything is passed on, answering with
 * the refusal text in place of a target. restValue() shapes results for both single answers and
 * event streams; EventStreamEncoder remembers the value last sent, so its calls must follow the
 * order of the pushes.
 */
#include "server/rest_api.h"

#include "backend/error_texts.h"
#include "common/bounded_json.h"
#include "common/hex_digit.h"
#include "server/attempt_limiter.h"
#include "server/path_guard.h"

namespace zv::server {

namespace errors = backend::core::errors;

namespace {
using common::hexDigit;

// Parameters are JSON, so a text needs its quotes: orderBy="name" parses, while orderBy=name gives
// nullopt and is refused by the caller.
std::optional<Json> jsonParameter(std::string_view text) {
  common::JsonLimits limits;
  limits.maxBytes = 4096;
  limits.maxDepth = 1;
  auto parsed = common::parseBoundedJson(text, limits);
  if (!parsed) return std::nullopt;
  return std::move(*parsed.value);
}

std::string event(std::string_view name, const OrderedJson& data) {
  // dump(-1) writes one line with newlines in texts escaped, so a single data: field holds it all.
  // Invalid UTF-8 is replaced instead of throwing.
  return "event: " + std::string(name) + "\ndata: " + data.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) +
         "\n\n";
}
}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // "%41" becomes "A"; a '%' without two hex digits after it, as in "5%", is kept as it stands.
    if (c == '%' && i + 2 < text.size()) {
      const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::variant<DbTarget, std::string> parseDbTarget(std::string_view target) {
  constexpr std::string_view kPrefix = "/db/", kSuffix = ".json";
  std::string_view pathPart = target.substr(0, target.find('?'));
  std::string_view queryPart = pathPart.size() < target.size() ? target.substr(pathPart.size() + 1) : std::string_view{};
  if (pathPart.substr(0, kPrefix.size()) != kPrefix || pathPart.size() < kPrefix.size() + kSuffix.size() ||
      pathPart.substr(pathPart.size() - kSuffix.size()) != kSuffix)
    return std::string("Bad request: database addresses look like /db/<path>.json");
  DbTarget out;
  // Decoded before refusePath() runs, so a ".." written as %2E%2E is caught. '+' stays a plus
  // here, unlike in the query. /db/.json gives "/", the root.
  out.path = "/" + percentDecode(pathPart.substr(kPrefix.size(), pathPart.size() - kPrefix.size() - kSuffix.size()), false);
  if (auto why = refusePath(out.path)) return *why;

  Json query = Json::object();
  while (!queryPart.empty()) {
    std::string_view pair = queryPart.substr(0, queryPart.find('&'));
    // For "a=1&b=2" the first pass removes 4 characters, pair and '&'; the last pair has no '&',
    // and min() stops the removal at the 3 left.
    queryPart.remove_prefix(std::min(queryPart.size(), pair.size() + 1));
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    const std::string name = percentDecode(pair.substr(0, eq), true);
    const std::string value = eq == std::string_view::npos ? "" : percentDecode(pair.substr(eq + 1), true);
    auto parsed = jsonParameter(value);
    if (name == "orderBy") {
      if (!parsed || !parsed->is_string())
        return std::string("Bad request: orderBy must be a JSON text naming a child, e.g. orderBy=\"totalwin\"");
      query["orderByChild"] = *parsed;
    } else if (name == "limitToLast") {
      if (!parsed || !parsed->is_number_integer() || parsed->get<long long>() <= 0)
        return std::string("Bad request: limitToLast must be a positive integer");
      query["limitToLast"] = *parsed;
    } else if (name == "equalTo") {
      if (!parsed || !(parsed->is_string() || parsed->is_number() || parsed->is_boolean()))
        return std::string("Bad request: equalTo must be a JSON text, number or boolean");
      query["equalTo"] = *parsed;
    } else {
      return "Bad request: unsupported query parameter \"" + name + "\"";
    }
  }
  if (!query.empty()) {
    // orderBy may come after the others, so this is checked only when all are read.
    if (!query.contains("orderByChild")) return std::string("Bad request: limitToLast and equalTo need orderBy");
    out.query = std::move(query);
  }
  return out;
}

std::optional<std::string> bearerToken(std::string_view authorization) {
  constexpr std::string_view kScheme = "Bearer ";
  if (authorization.size() <= kScheme.size() || authorization.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  return std::string(authorization.substr(kScheme.size()));
}

unsigned statusForError(std::string_view error) {
  if (error == errors::kPermissionDenied) return 403;
  if (error == errors::kCredentialExpired || error == errors::kNotSignedIn || error == errors::kWrongPassword ||
      error == errors::kNoSuchUser)
    return 401;
  if (error == kTooManyAttempts) return 429;
  if (error == errors::kConnectionClosed) return 503;
  if (error == errors::kEmailInUse) return 409;
  // The 15 characters are the prefix with its colon, whatever detail follows.
  if (error.substr(0, 15) == "Internal error:") return 500;
  return 400;
}

std::string errorBody(std::string_view error) { return Json{{"error", error}}.dump(); }

OrderedJson restValue(const Json& result) {
  // Children come as [key, value] pairs, whose order an ordinary JSON object wouldn't keep;
  // OrderedJson does.
  if (auto children = result.find("children"); children != result.end() && children->is_array()) {
    OrderedJson out = OrderedJson::object();
    for (const Json& pair : *children)
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string()) out[pair[0].get<std::string>()] = pair[1];
    return out;
  }
  if (auto value = result.find("value"); value != result.end()) return OrderedJson(*value);
  return nullptr;
}

std::string restBody(const Json& result) {
  return restValue(result).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string EventStreamEncoder::next(const Json& push) {
  OrderedJson now = restValue(push);
  // Empty text tells the caller that there is nothing to send.
  if (last_ && *last_ == now) return "";
  std::string text;
  // A patch names children but not their places, so an ordered stream gets the whole value.
  // Otherwise {"a":1,"b":2} followed by {"a":1,"c":3} sends {"c":3,"b":null}, null marking the
  // removed child.
  if (!ordered_ && last_ && last_->is_object() && now.is_object() && !now.empty()) {
    OrderedJson changed = OrderedJson::object();
    for (auto& [key, value] : now.items())
      if (!last_->contains(key) || (*last_)[key] != value) changed[key] = value;
    for (auto& [key, value] : last_->items())
      if (!now.contains(key)) changed[key] = nullptr;
    text = event("patch", {{"path", "/"}, {"data", changed}});
  } else {
    text = event("put", {{"path", "/"}, {"data", now}});
  }
  last_ = std::move(now);
  return text;
}

std::string EventStreamEncoder::keepAlive() { return "event: keep-alive\ndata: null\n\n"; }

std::string EventStreamEncoder::cancel(std::string_view error) { return event("cancel", OrderedJson(error)); }

}  // namespace zv::server
