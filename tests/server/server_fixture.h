// An in-process server on 127.0.0.1, port 0, in a folder of its own, and small blocking clients
// for it: a WebSocket that speaks the wire format, and one-shot HTTP requests. Every read has a
// deadline, so a server that never answers fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "server/server.h"
#include "tests/backend/temp_dir.h"

namespace zv::server::testing {

using Json = nlohmann::json;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// Settings for tests: cleartext on loopback, fast password hashing, short timeouts.
ServerSettings testSettings(const std::filesystem::path& dir);

class TestServer {
 public:
  explicit TestServer(const std::function<void(ServerSettings&)>& adjust = {});
  ~TestServer();
  std::uint16_t port() const { return server_->port(); }
  const std::filesystem::path& dir() const { return dir_.path(); }
  void stop() { server_->stop(); }
  std::vector<std::string> logLines();

 private:
  zv::testing::TempDir dir_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<Server> server_;
};

class WsClient {
 public:
  explicit WsClient(std::uint16_t port, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Sends {"id": n, ...fields} and waits for the reply with that id; pushes read meanwhile are kept.
  Json call(Json fields);
  void sendText(const std::string& text);
  void sendBinary(const std::string& bytes);
  // The next frame (a reply or a push); nullopt when the connection closed or the deadline passed.
  std::optional<Json> next();
  // Waits for a push that `match` accepts (pushes already received count).
  std::optional<Json> waitPush(const std::function<bool(const Json&)>& match);
  // True when the server closes the connection before the deadline.
  bool closedByServer();
  // Drops the TCP connection without a closing handshake, as a device losing its network does.
  void dropAbruptly();
  net::ip::tcp::socket& socket() { return ws_.next_layer(); }

  // auth.create for a fresh address; returns the uid.
  std::string signUp(const std::string& email, const std::string& password = "secret1");

 private:
  net::io_context io_;
  websocket::stream<net::ip::tcp::socket> ws_;
  std::deque<Json> pushes_;
  std::int64_t nextId_ = 1;
};

struct HttpReply {
  unsigned status = 0;
  std::string body;
  std::map<std::string, std::string> headers;
  Json json() const { return Json::parse(body, nullptr, false); }
};

HttpReply httpRequest(std::uint16_t port, http::verb method, const std::string& target, const std::string& body = "",
                      const std::map<std::string, std::string>& headers = {});

// One request over TLS to the server on `port`, its certificate checked against `caFile`.
http::response<http::string_body> httpsRequest(std::uint16_t port, const std::string& caFile,
                                              http::request<http::string_body> request);

// Polls `probe` until it returns true or `within` passes.
bool eventually(const std::function<bool()>& probe, std::chrono::milliseconds within = std::chrono::seconds(10));

}  // namespace zv::server::testing
