/*
 * Finds the operator behind a request and builds the cookie and CSRF token that tie a browser to a
 * session. checkOperator() first makes the checks that need just the request, then looks the
 * session up on the console's worker and compares the CSRF token there. The token is computed anew
 * from the session token each time, so changing csrfToken() invalidates what open pages hold.
 */
#include "server/console/console_session.h"

#include <sodium.h>

#include "backend/credentials.h"
#include "server/console/console.h"

namespace zv::server::console {

namespace {
std::string_view header(const Request& request, std::string_view name) {
  auto it = request.find(beast::string_view(name.data(), name.size()));
  if (it == request.end()) return {};
  return {it->value().data(), it->value().size()};
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Compared in constant time: a CSRF token must not leak through how long a refusal takes.
bool sameSecret(std::string_view a, std::string_view b) {
  // sodium_memcmp() reads the same number of bytes from both sides, so the lengths must match
  // first.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

std::optional<std::string> sessionCookie(const Request& request) {
  // Beast keeps fields of the same name next to each other, so this loop walks through repeated
  // Cookie headers.
  for (auto it = request.find(http::field::cookie); it != request.end() && it->name() == http::field::cookie; ++it) {
    std::string_view rest(it->value().data(), it->value().size());
    while (!rest.empty()) {
      const auto semi = rest.find(';');
      std::string_view pair = trim(rest.substr(0, semi));
      rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      const auto eq = pair.find('=');
      // From "a=1; zv_console=abc" this returns "abc". An empty value is passed over and the
      // search goes on.
      if (eq != std::string_view::npos && pair.substr(0, eq) == kCookieName && eq + 1 < pair.size())
        return std::string(pair.substr(eq + 1));
    }
  }
  return std::nullopt;
}

std::string csrfToken(std::string_view sessionToken) {
  // The prefix makes this hash differ from that of the bare token.
  return backend::core::hashToken("console-csrf:" + std::string(sessionToken));
}

std::string sessionCookieHeader(std::string_view token, std::int64_t lifetimeMs, bool secure) {
  // Max-Age is in whole seconds, rounded down: 90500 ms gives 90.
  return std::string(kCookieName) + "=" + std::string(token) + "; Path=/console; Max-Age=" +
         std::to_string(lifetimeMs / 1000) + "; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}

std::string clearedCookieHeader(bool secure) {
  // Name and Path must match those of the cookie set at sign-in, or the browser would keep the old
  // one.
  return std::string(kCookieName) + "=; Path=/console; Max-Age=0; HttpOnly; SameSite=Strict" +
         (secure ? "; Secure" : "");
}

bool sameOrigin(const Request& request) {
  const std::string_view site = header(request, "Sec-Fetch-Site");
  if (!site.empty() && site != "same-origin") return false;
  const std::string_view origin = header(request, "Origin");
  if (origin.empty()) return true;
  const std::string_view host = header(request, "Host");
  const auto scheme = origin.find("://");
  return scheme != std::string_view::npos && !host.empty() && origin.substr(scheme + 3) == host;
}

void checkOperator(Context& cx, const Request& request, bool write, std::function<void(OperatorCheck)> done) {
  OperatorCheck refused;
  auto token = sessionCookie(request);
  if (write && !sameOrigin(request)) {
    refused.status = 403;
    refused.error = kCrossSite;
    return done(std::move(refused));
  }
  if (!token) {
    refused.error = kNotSignedIn;
    return done(std::move(refused));
  }
  // Copied because the callback may outlive the request.
  const std::string presentedCsrf(header(request, kCsrfHeader));
  cx.console->run([token = *token](backend::core::Service& s) -> Json {
        auto email = s.operatorSession(token);
        return email ? Json(*email) : Json();
      },
      [&cx, token = *token, write, presentedCsrf, done = std::move(done)](Outcome outcome) {
        OperatorCheck check;
        if (!outcome.ok) {
          check.status = 503;
          check.error = outcome.error;
        } else if (!outcome.value.is_string()) {
          check.error = kNotSignedIn;
        } else if (write && !sameSecret(presentedCsrf, csrfToken(token))) {
          check.status = 403;
          check.error = kBadCsrf;
        } else {
          cx.console->noteInUse();
          check.ok = true;
          check.status = 200;
          check.email = outcome.value.get<std::string>();
          check.token = token;
        }
        done(std::move(check));
      });
}

}  // namespace zv::server::console
