// A server with an operator of its console, and the ways a test reaches the console: signing in
// (the session cookie and its CSRF token) and calling its API as the browser would.
#pragma once

#include <map>
#include <string>

#include "backend/service.h"
#include "tests/server/server_fixture.h"

namespace zv::server::testing {

inline constexpr const char* kOperatorEmail = "op@example.com";
inline constexpr const char* kOperatorPassword = "opsecret1";

// Adds an operator to the server's data folder, as `zorvana-admin operator add` does beside a
// running server.
inline void addOperator(const TestServer& server, const std::string& email = kOperatorEmail,
                        const std::string& password = kOperatorPassword) {
  backend::core::ServiceOptions options;
  options.dataDir = server.dir() / "backend";
  options.passwordCost = backend::core::PasswordCost::minimum();
  backend::core::Service service(options);
  service.addOperator(email, password, "test");
}

struct ConsoleSignIn {
  unsigned status = 0;
  std::string token;  // the cookie's value
  std::string csrf;
  std::string setCookie;
};

inline ConsoleSignIn consoleSignIn(std::uint16_t port, const std::string& email = kOperatorEmail,
                                   const std::string& password = kOperatorPassword) {
  HttpReply reply = httpRequest(port, http::verb::post, "/console/login",
                                Json{{"email", email}, {"password", password}}.dump(),
                                {{"Content-Type", "application/json"}});
  ConsoleSignIn out;
  out.status = reply.status;
  out.setCookie = reply.headers["Set-Cookie"];
  const std::string prefix = "zv_console=";
  if (out.setCookie.rfind(prefix, 0) == 0) out.token = out.setCookie.substr(prefix.size(), out.setCookie.find(';') - prefix.size());
  if (reply.status == 200) out.csrf = reply.json().value("csrf", "");
  return out;
}

}  // namespace zv::server::testing
