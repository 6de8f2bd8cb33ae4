// A server with an operator of its console, and the ways a test reaches the console: signing in
// (the session cookie and its CSRF token) and calling its API as the browser would.
#pragma once

#include <map>
#include <string>
#include <stdexcept>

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

// The first snapshot of a page's live feed, as the browser's EventSource gets it ("review?uid=…").
// Throws when the stream refuses or sends none within the deadline.
inline Json pageSnapshot(std::uint16_t port, const std::string& token, const std::string& pageAndQuery) {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(std::chrono::seconds(10));
  stream.connect({net::ip::make_address("127.0.0.1"), port});
  const std::string request = "GET /console/api/stream/" + pageAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: zv_console=" +
                              token + "\r\nAccept: text/event-stream\r\n\r\n";
  net::write(stream, net::buffer(request));
  const std::string marker = "event: snapshot\ndata: ";
  std::string received;
  char chunk[4096];
  for (;;) {
    received.append(chunk, stream.read_some(net::buffer(chunk)));
    if (received.rfind("HTTP/1.1 200", 0) != 0 && received.size() >= 12)
      throw std::runtime_error("the stream was refused: " + received.substr(0, received.find("\r\n")));
    const auto at = received.find(marker);
    if (at == std::string::npos) continue;
    const auto end = received.find("\n\n", at + marker.size());
    if (end != std::string::npos) return Json::parse(received.substr(at + marker.size(), end - at - marker.size()));
  }
}

// A server whose operator is signed in to the console, and the console's API as its page calls it.
class SignedInConsole : public ::testing::Test {
 protected:
  explicit SignedInConsole(const std::function<void(ServerSettings&)>& adjust = {}) : server_(adjust) {}

  void SetUp() override {
    addOperator(server_);
    signIn_ = consoleSignIn(server_.port());
    ASSERT_EQ(signIn_.status, 200u);
  }

  HttpReply act(const std::string& name, const Json& body, bool withCsrf = true) {
    std::map<std::string, std::string> headers = {{"Cookie", "zv_console=" + signIn_.token}, {"Content-Type", "application/json"}};
    if (withCsrf) headers["X-CSRF-Token"] = signIn_.csrf;
    return httpRequest(server_.port(), http::verb::post, "/console/api/" + name, body.dump(), headers);
  }

  Json page(const std::string& nameAndQuery) { return pageSnapshot(server_.port(), signIn_.token, nameAndQuery); }

  TestServer server_;
  ConsoleSignIn signIn_;
};

}  // namespace zv::server::testing
