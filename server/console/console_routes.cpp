/*
 * Turns a request under /console into a Reply, a plain value that toResponse() makes into an HTTP
 * answer or that, with stream set, names the page whose feed takes over the connection.
 * handleConsole() picks the branch by path and method. Web files are answered on the spot, while
 * sign-in, actions, session look-ups and streams go through the console's worker and answer from a
 * later callback. Those callbacks hold the Context by reference, so it must outlive the work
 * queued on it. Errors are JSON objects with an "error" text.
 */
#include "server/console/console_routes.h"

#include "common/bounded_json.h"
#include "server/console/console_actions.h"
#include "server/console/console_session.h"
#include "server/console/web_files.h"
#include "server/rest_api.h"

namespace zv::server::console {

namespace {
// Only the console's own files: no inline script or style, no other origin, no framing.
constexpr std::string_view kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
    "font-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

constexpr std::string_view kApiPrefix = "/console/api/";
constexpr std::string_view kStreamPrefix = "/console/api/stream/";

std::string_view contentTypeOf(std::string_view path) {
  // The size test comes first because the subtraction is unsigned: for "a.js" and ".js" it gives
  // 1, but for a path shorter than the ending it would wrap and substr() would throw.
  auto ends = [&](std::string_view ext) {
    return path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".json")) return "application/json";
  return "text/plain; charset=utf-8";
}

Reply json(unsigned status, Json body) {
  Reply r;
  r.status = status;
  // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
  // handler would throw in the middle of answering.
  r.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return r;
}

Reply error(unsigned status, std::string_view text) { return json(status, Json{{"error", text}}); }

// Expects a path that starts with "/console", since a shorter one makes substr() throw.
// "/console/pages/today.js" becomes "pages/today.js", the form the built-in files are listed
// under.
Reply staticFile(std::string_view path) {
  // "/console" and "/console/" open the console, "/console/login" its sign-in page.
  std::string_view name = path.substr(std::string_view("/console").size());
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (name.empty()) name = "index.html";
  if (name == "login") name = "login.html";
  // The name must equal a listed path exactly. The disk is not consulted, so ".." and the like
  // have no meaning here and end in the 404.
  for (const WebFile& f : webFiles()) {
    if (f.path != name) continue;
    Reply r;
    r.body = std::string(f.bytes);
    r.contentType = std::string(contentTypeOf(name));
    return r;
  }
  return error(404, "Bad request: no such address");
}

// Splits "?q=ann&page=2&x" into q = "ann" and page = "2"; x is skipped because it has no '='. "q="
// gives an empty value, and when a key is repeated the last value wins.
PageParams queryParams(std::string_view target) {
  PageParams params;
  const auto q = target.find('?');
  if (q == std::string_view::npos) return params;
  std::string_view rest = target.substr(q + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    // Without a further '&', amp is npos and this takes all that is left.
    std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    params[percentDecode(pair.substr(0, eq), true)] = percentDecode(pair.substr(eq + 1), true);
  }
  return params;
}

// Gives nothing for a body over 65536 bytes, for malformed JSON and for JSON that is not an
// object, so callers may look up fields by name in what they get.
std::optional<Json> parseBody(const Request& request) {
  common::JsonLimits limits;
  limits.maxBytes = 64 * 1024;
  auto parsed = common::parseBoundedJson(request.body(), limits);
  if (!parsed || !parsed.value->is_object()) return std::nullopt;
  return std::move(parsed.value);
}

// Maps an action's error text to a status by how the text begins: rfind(prefix, 0) == 0 is a
// "starts with" test. Rewording an error can therefore change its status. Texts that match none of
// these go to statusForError().
unsigned statusOf(const std::string& error) {
  return error.rfind("Bad request", 0) == 0 || error.rfind("Invalid", 0) == 0 ? 400
         : error.rfind("No such", 0) == 0 || error.rfind("No held", 0) == 0   ? 404
         : error == kDecideHeldCoinsFirst                                      ? 409
                                                                              : statusForError(error);
}

// There is no session yet and so no CSRF token to demand; the origin check takes its place. The
// block on repeated attempts is tested before the password reaches the worker.
void login(Context& cx, const Request& request, bool tls, const std::string& address, std::function<void(Reply)> done) {
  if (!sameOrigin(request)) return done(error(403, kCrossSite));
  auto body = parseBody(request);
  // Looking up an absent field in this mutable object adds it as null, so a missing field and one
  // of the wrong type fail the same test.
  if (!body || !(*body)["email"].is_string() || !(*body)["password"].is_string())
    return done(error(400, "Bad request: the body must be {\"email\": text, \"password\": text}"));
  const std::string email = (*body)["email"], password = (*body)["password"];
  // The prefix keeps this key different from the bare e-mail. signInFailed() below must get the
  // same key, or failures would not count towards the block tested here.
  const std::string account = "console:" + email;
  if (cx.signInBlocked(address, account)) return done(error(429, kTooManyAttempts));
  const std::int64_t lifetime = cx.settings.consoleSessionMs;
  cx.console->run(
      [email, password, lifetime](core::Service& s) -> Json {
        // A null result means the credentials were refused. That differs from an outcome that is
        // not ok, which is answered 503 and is not counted as a failed attempt.
        auto session = s.operatorSignIn(email, password, lifetime);
        if (!session) return nullptr;
        return {{"email", session->email}, {"token", session->token}};
      },
      [&cx, address, account, tls, lifetime, done = std::move(done)](Outcome outcome) {
        if (!outcome.ok) return done(error(503, outcome.error));
        if (outcome.value.is_null()) {
          cx.signInFailed(address, account);
          return done(error(401, kWrongPassword));
        }
        cx.console->noteInUse();
        const std::string token = outcome.value["token"];
        // The page's script gets the CSRF token in the body; the session token travels in the
        // HttpOnly cookie alone.
        Reply r = json(200, {{"email", outcome.value["email"]}, {"csrf", csrfToken(token)}});
        r.headers.emplace_back("Set-Cookie", sessionCookieHeader(token, lifetime, tls));
        done(std::move(r));
      });
}

void logout(Context& cx, const Request& request, bool tls, std::function<void(Reply)> done) {
  // Signing out counts as a write, so another site's page cannot end the operator's session.
  checkOperator(cx, request, true, [&cx, tls, done = std::move(done)](OperatorCheck check) {
    if (!check.ok) return done(error(check.status, check.error));
    cx.console->run(
        [token = check.token](core::Service& s) -> Json {
          s.operatorSignOut(token);
          return nullptr;
        },
        [tls, done](Outcome) {
          Reply r = json(200, nullptr);
          r.headers.emplace_back("Set-Cookie", clearedCookieHeader(tls));
          done(std::move(r));
        });
  });
}

void action(Context& cx, const Request& request, std::string_view name, std::function<void(Reply)> done) {
  const Action* act = findAction(name);
  if (!act) return done(error(404, "Bad request: no such action"));
  // Parsed before the check because the callback may run after the request is gone. A bad body is
  // reported only once the operator is known, so a caller who is not signed in gets 401, not 400.
  auto body = parseBody(request);
  checkOperator(cx, request, true, [&cx, act, body = std::move(body), done = std::move(done)](OperatorCheck check) {
    if (!check.ok) return done(error(check.status, check.error));
    if (!body) return done(error(400, "Bad request: the body must be a JSON object"));
    // The actor is the e-mail found from the session, never a field of the body.
    cx.console->run([act, body = *body, actor = check.email](core::Service& s) { return act->run(s, body, actor); },
                    [done](Outcome outcome) {
                      if (!outcome.ok) return done(error(statusOf(outcome.error), outcome.error));
                      done(json(200, {{"value", outcome.value}}));
                    });
  });
}
}  // namespace

bool isConsoleTarget(std::string_view path) { return path == "/console" || path.rfind("/console/", 0) == 0; }

// set() replaces a field of the same name, so calling this on a header that already has one leaves
// no duplicates.
void addConsoleHeaders(http::fields& fields) {
  fields.set("Content-Security-Policy", beast::string_view(kPolicy.data(), kPolicy.size()));
  fields.set("X-Content-Type-Options", "nosniff");
  fields.set("X-Frame-Options", "DENY");
  fields.set("Referrer-Policy", "no-referrer");
  fields.set(http::field::cache_control, "no-store");
}

Response toResponse(const Reply& reply, unsigned version) {
  Response res{static_cast<http::status>(reply.status), version};
  res.set(http::field::server, kServerName);
  res.set(http::field::content_type, reply.contentType);
  addConsoleHeaders(res);
  // insert() keeps earlier fields of the same name, which Set-Cookie needs if a reply carries more
  // than one.
  for (const auto& [name, value] : reply.headers) res.insert(name, value);
  res.body() = reply.body;
  // Must follow the body, as it works out Content-Length from it.
  res.prepare_payload();
  return res;
}

// The order of the tests matters: the sign-in and sign-out POSTs come before the web files, which
// refuse anything but GET and HEAD, and the named API addresses come before the catch-all for
// actions.
void handleConsole(Context& cx, const Request& request, bool tls, const std::string& address,
                   std::function<void(Reply)> done) {
  const std::string_view target(request.target().data(), request.target().size());
  const std::string_view path = target.substr(0, target.find('?'));
  const auto method = request.method();
  if (path == "/console/login" && method == http::verb::post) return login(cx, request, tls, address, std::move(done));
  if (path == "/console/logout" && method == http::verb::post) return logout(cx, request, tls, std::move(done));
  if (path.rfind(kApiPrefix, 0) != 0) {
    if (method != http::verb::get && method != http::verb::head) return done(error(405, "Bad request: use GET"));
    // Without the final slash a browser would resolve a relative "app.js" to "/app.js" instead of
    // "/console/app.js".
    if (path == "/console") {
      Reply r;
      r.status = 302;
      r.headers.emplace_back("Location", "/console/");
      return done(std::move(r));
    }
    return done(staticFile(path));
  }
  if (path == "/console/api/session" && method == http::verb::get) {
    return checkOperator(cx, request, false, [done = std::move(done)](OperatorCheck check) {
      if (!check.ok) return done(error(check.status, check.error));
      done(json(200, {{"email", check.email}, {"csrf", csrfToken(check.token)}}));
    });
  }
  if (path.rfind(kStreamPrefix, 0) == 0 && method == http::verb::get) {
    const Page* page = findPage(path.substr(kStreamPrefix.size()));
    if (!page) return done(error(404, "Bad request: no such page"));
    // The parameters are copied out now, because target is a view into the request and the
    // callback can run later.
    return checkOperator(cx, request, false, [page, params = queryParams(target), done = std::move(done)](OperatorCheck check) {
      if (!check.ok) return done(error(check.status, check.error));
      Reply r;
      r.stream = true;
      r.page = page;
      r.params = params;
      r.token = check.token;
      done(std::move(r));
    });
  }
  if (method == http::verb::post) return action(cx, request, path.substr(kApiPrefix.size()), std::move(done));
  done(error(404, "Bad request: no such address"));
}

}  // namespace zv::server::console
