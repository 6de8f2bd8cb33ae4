/*
 * Runs a server inside the test process and drives it over loopback sockets with blocking calls. A
 * TestServer takes the default settings, lets the test adjust them, then starts, and the port it
 * reports is what the clients connect to. WsClient numbers its requests and reads frames until the
 * matching reply arrives; pushes met on the way go into a queue that waitPush later drains. The
 * HTTP helpers share no state and open a new connection for each request.
 */
#include "tests/server/server_fixture.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <thread>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

namespace zv::server::testing {

namespace {
void setReceiveTimeout(net::ip::tcp::socket& socket, std::chrono::milliseconds timeout) {
  timeval tv{};
  // A timeval holds whole seconds and the rest in microseconds: 1500 ms becomes tv_sec 1 and
  // tv_usec 500000. Zero in both would mean no timeout at all.
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

net::ip::tcp::endpoint loopback(std::uint16_t port) { return {net::ip::make_address("127.0.0.1"), port}; }
}  // namespace

ServerSettings testSettings(const std::filesystem::path& dir) {
  ServerSettings s;
  // Port 0 lets the system pick a free port, so test servers running side by side don't collide;
  // port() gives the one chosen.
  s.listen = {"127.0.0.1", 0};
  s.backendDir = dir / "backend";
  s.plain = true;
  s.threads = 2;
  s.minimumPasswordCost = true;
  s.handshakeTimeoutMs = 2000;
  // The fixtures write scores and balances with no play behind them; the tests of the judgement
  // turn it on.
  s.plausibility.enabled = false;
  return s;
}

TestServer::TestServer(const std::function<void(ServerSettings&)>& adjust) {
  ServerSettings s = testSettings(dir_.path());
  // Runs after the defaults and before the Server is built, so a test can override any of them.
  if (adjust) adjust(s);
  // The callback uses logMutex_ and log_, which are declared before server_ and so outlive it:
  // lines logged while the server is being destroyed still have somewhere to go.
  server_ = std::make_unique<Server>(s, [this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    log_.emplace_back(line);
  });
  server_->start();
}

// A test may have called stop() already, so Server::stop has to accept a second call.
TestServer::~TestServer() { server_->stop(); }

std::vector<std::string> TestServer::logLines() {
  std::lock_guard lock(logMutex_);
  return log_;
}

WsClient::WsClient(std::uint16_t port, std::chrono::milliseconds timeout) : ws_(io_) {
  ws_.next_layer().connect(loopback(port));
  // Must follow connect, which opens the socket: before that there is no native handle to set an
  // option on.
  setReceiveTimeout(ws_.next_layer(), timeout);
  // 64 << 20 is 67108864 bytes (64 MiB), above Beast's default limit of 16 MiB; a longer message
  // makes the read fail.
  ws_.read_message_max(64 << 20);
  ws_.handshake("127.0.0.1", "/link");
}

void WsClient::sendText(const std::string& text) {
  ws_.text(true);
  ws_.write(net::buffer(text));
}

void WsClient::sendBinary(const std::string& bytes) {
  ws_.binary(true);
  ws_.write(net::buffer(bytes));
}

std::optional<Json> WsClient::next() {
  beast::flat_buffer buffer;
  beast::error_code ec;
  ws_.read(buffer, ec);
  if (ec) return std::nullopt;
  // Text that isn't JSON makes parse throw, so a malformed frame is not mistaken for a closed
  // connection.
  return Json::parse(beast::buffers_to_string(buffer.data()));
}

Json WsClient::call(Json fields) {
  const std::int64_t id = nextId_++;
  fields["id"] = id;
  sendText(fields.dump());
  for (;;) {
    auto message = next();
    // A lost connection comes back as an object with "closed" set, not as an exception, so a test
    // can check for it.
    if (!message) return {{"closed", true}};
    if (message->contains("push")) {
      pushes_.push_back(std::move(*message));
      continue;
    }
    // A frame that is neither a push nor the reply to this id is dropped, and the loop reads on.
    if ((*message)["id"] == id) return *message;
  }
}

// Takes queued pushes first, oldest first, then reads new ones. Pushes that `match` refuses are
// discarded, as are replies read here, so waiting for a later push loses the earlier ones.
std::optional<Json> WsClient::waitPush(const std::function<bool(const Json&)>& match) {
  for (;;) {
    while (!pushes_.empty()) {
      Json p = std::move(pushes_.front());
      pushes_.pop_front();
      if (match(p)) return p;
    }
    auto message = next();
    if (!message) return std::nullopt;
    if (message->contains("push")) pushes_.push_back(std::move(*message));
  }
}

// Reads and throws away whatever frames are still coming until a read fails. Pushes among them
// don't reach the queue, so collect those that matter first.
bool WsClient::closedByServer() {
  for (;;) {
    beast::flat_buffer buffer;
    beast::error_code ec;
    ws_.read(buffer, ec);
    if (!ec) continue;
    // The receive deadline shows as "would block"; anything else is the connection ending.
    return ec != net::error::would_block && ec != net::error::try_again;
  }
}

void WsClient::dropAbruptly() {
  beast::error_code ignored;
  ws_.next_layer().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  ws_.next_layer().close(ignored);
}

std::string WsClient::signUp(const std::string& email, const std::string& password) {
  Json reply = call({{"op", "auth.create"}, {"email", email}, {"password", password}});
  // at() throws when the reply has no value or uid, so a refused sign-up or a closed connection
  // ends the test here.
  return reply.at("value").at("uid").get<std::string>();
}

HttpReply httpRequest(std::uint16_t port, http::verb method, const std::string& target, const std::string& body,
                      const std::map<std::string, std::string>& headers) {
  net::io_context io;
  net::ip::tcp::socket socket(io);
  socket.connect(loopback(port));
  setReceiveTimeout(socket, std::chrono::seconds(10));
  http::request<http::string_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1");
  // set replaces a field of the same name, so a caller can override the Host given above.
  for (auto& [name, value] : headers) req.set(name, value);
  req.body() = body;
  // Has to come after the body is in place, because it derives Content-Length from it.
  req.prepare_payload();
  http::write(socket, req);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 << 20);
  beast::error_code ec;
  http::read(socket, buffer, parser, ec);
  HttpReply out;
  // A failed or incomplete read gives status 0 and an empty body, whereas a failed connect or
  // write throws.
  if (ec) return out;
  auto res = parser.release();
  out.status = res.result_int();
  out.body = res.body();
  for (auto& field : res) out.headers[std::string(field.name_string())] = std::string(field.value());
  return out;
}

http::response<http::string_body> httpsRequest(std::uint16_t port, const std::string& caFile,
                                              http::request<http::string_body> request) {
  net::io_context io;
  net::ssl::context tls(net::ssl::context::tls_client);
  tls.load_verify_file(caFile);
  beast::ssl_stream<net::ip::tcp::socket> stream(io, tls);
  // Has to be set before the handshake, which then throws if the certificate doesn't verify
  // against caFile.
  stream.set_verify_mode(net::ssl::verify_peer);
  stream.next_layer().connect(loopback(port));
  setReceiveTimeout(stream.next_layer(), std::chrono::seconds(10));
  stream.handshake(net::ssl::stream_base::client);
  request.set(http::field::host, "127.0.0.1");
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return response;
}

// Probes about every 20 ms and once more after the deadline, so a condition met during the last
// sleep still counts, and `within` of zero still probes once.
bool eventually(const std::function<bool()>& probe, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (probe()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return probe();
}

}  // namespace zv::server::testing
