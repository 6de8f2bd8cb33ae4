// Who is at the console: the operator's session cookie, the CSRF token every write carries, and
// the check that a write comes from the console's own pages. Other operator endpoints (a review
// queue, say) use checkOperator() the same way the console's own do.
//
// The cookie is HttpOnly (no script reads it), SameSite=Strict (no other site's page sends it),
// Secure under TLS, scoped to /console and given an expiry; the server keeps only its hash. The
// CSRF token is derived from the session token, so it needs no storage of its own and dies with
// the session.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/server_context.h"
#include "server/streams.h"

namespace zv::server::console {

inline constexpr std::string_view kCookieName = "zv_console";
inline constexpr std::string_view kCsrfHeader = "X-CSRF-Token";

std::optional<std::string> sessionCookie(const Request& request);
std::string csrfToken(std::string_view sessionToken);
std::string sessionCookieHeader(std::string_view token, std::int64_t lifetimeMs, bool secure);
std::string clearedCookieHeader(bool secure);
// False when the browser tells us the request comes from another site (Origin naming another
// host, or Sec-Fetch-Site other than same-origin). Tools that send neither header are let through
// to the session and CSRF checks, which they cannot pass without the operator's secrets.
bool sameOrigin(const Request& request);

struct OperatorCheck {
  bool ok = false;
  std::string email;  // the operator, when ok
  std::string token;  // the session token, when ok
  unsigned status = 401;
  std::string error;
};

// Resolves the request's operator. With `write`, also demands the same origin and the CSRF token
// of the session. `done` runs on the console's worker thread.
void checkOperator(Context& cx, const Request& request, bool write, std::function<void(OperatorCheck)> done);

inline constexpr std::string_view kNotSignedIn = "Not signed in to the console.";
inline constexpr std::string_view kCrossSite = "Refused: the request does not come from the console.";
inline constexpr std::string_view kBadCsrf = "Refused: the CSRF token is missing or wrong.";
inline constexpr std::string_view kWrongPassword = "Wrong e-mail or password.";

}  // namespace zv::server::console
