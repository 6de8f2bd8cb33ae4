// The zorvana-server executable: its options, one log line per start and stop, and a SIGTERM that
// ends the links (their on-disconnect writes done) and closes the database before it exits. Also
// TLS, with a certificate made for the test.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

#include "backend/service.h"
#include "tests/server/child_process.h"
#include "tests/server/server_fixture.h"
#include "tests/support/test_certificate.h"

namespace zv::server::testing {
namespace {

// Runs the server program as a child process, and for TLS a server inside the test process, and
// judges both from outside by exit codes, log lines, replies and stored data. The option cases
// read a child's output to its end before asking for its exit code. The SIGTERM case takes the
// port from the start line, leaves a pending on-disconnect write, and opens the data folder itself
// once the child has exited. The TLS case makes its certificate first, since the server and both
// TLS clients load the same file.
std::string serverPath() { return std::string(ZV_BINARY_DIR) + "/apps/zorvana-server/zorvana-server"; }

// One command line and how it must end. In the table exit code 0 goes with the help text, 2 with a
// command line or settings file that is refused, and 1 with a start that fails on its certificate
// files.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* says;
};

TEST(ExecutableTest, OptionsThatMustNotRunAreRefused) {
  zv::testing::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  const std::string badConfig = (dir.path() / "bad.json").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a child reads it. The key is misspelled on purpose: the refusal has to name it.
  std::ofstream(badConfig) << R"({"listen": "127.0.0.1:0", "maxConnectionz": 5})";
  const std::vector<OptionCase> cases = {
      {"help", {"--help"}, 0, "usage: zorvana-server"},
      {"cleartext not asked for", {"--backend-dir", data}, 2, "--plain"},
      {"half a TLS pair", {"--backend-dir", data, "--tls-cert", "c.pem"}, 2, "both --tls-cert FILE and --tls-key FILE"},
      {"no backend folder", {"--plain"}, 2, "--backend-dir"},
      {"malformed address", {"--plain", "--backend-dir", data, "--listen", "localhost"}, 2, "ADDR:PORT"},
      {"unknown option", {"--plain", "--backend-dir", data, "--fast"}, 2, "unknown option --fast"},
      {"unknown settings key", {"--plain", "--backend-dir", data, "--config", badConfig}, 2, "maxConnectionz"},
      {"missing certificate", {"--backend-dir", data, "--tls-cert", "/nonexistent.pem", "--tls-key", "/nonexistent.pem",
                               "--listen", "127.0.0.1:0"}, 1, "fault"},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {serverPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildProcess child(argv);
    // Output is gathered until readLine has no more to give, so a failed check below can print
    // everything the child said.
    std::string output;
    while (auto line = child.readLine()) output += *line + "\n";
    EXPECT_EQ(child.wait(), c.exitCode) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

TEST(ExecutableTest, SigtermEndsLinksCleanlyAndLogsStartAndStop) {
  zv::testing::TempDir dir;
  const auto data = dir.path() / "data";
  const auto config = dir.path() / "server.json";
  std::ofstream(config) << R"({"minimumPasswordCost": true, "threads": 2})";
  // Port 0 lets the system pick a free port, so the number is known only from the start line that
  // the child logs.
  ChildProcess server({serverPath(), "--plain", "--listen", "127.0.0.1:0", "--backend-dir", data.string(), "--config",
                       config.string()});
  auto started = server.waitFor("zorvana-server: started on 127.0.0.1:");
  ASSERT_TRUE(started);
  const auto portAt = started->find("127.0.0.1:") + 10;
  const auto port = static_cast<std::uint16_t>(std::stoi(started->substr(portAt)));

  std::string uid;
  {
    WsClient player(port);
    uid = player.signUp("sigterm@example.com");
    player.call({{"op", "db.set"}, {"path", "/users/" + uid + "/isOnline"}, {"value", 1}});
    // Registers a removal to run when this link ends. The client never sends it itself, so
    // isOnline can only be gone later if the shutdown ran it.
    player.call({{"op", "db.onDisconnect"}, {"path", "/users/" + uid + "/isOnline"}, {"value", nullptr}});
    // The signal is sent while the link is still open, so it is the server that has to end the
    // connection, not the client's destructor.
    server.signal(SIGTERM);
    EXPECT_TRUE(player.closedByServer());
  }
  EXPECT_TRUE(server.waitFor("zorvana-server: stopped"));
  EXPECT_EQ(server.wait(), 0);

  backend::core::ServiceOptions o;
  o.dataDir = data;
  // Opened only after wait has returned, so what is read here was left in the folder by a process
  // that is gone, not held in a running server's memory.
  backend::core::Service after(o);
  const Json record = after.operatorRead("/users/" + uid);
  EXPECT_FALSE(record.contains("isOnline")) << record.dump();
  EXPECT_TRUE(record.contains("songorulme")) << "the connection's end was recorded";
  EXPECT_EQ(after.operatorRead("/OnlineUsers"), 0);
}

TEST(ExecutableTest, ServesOverTls) {
  if (!zv::testing::opensslInstalled()) GTEST_SKIP() << "openssl is not installed";
  zv::testing::TempDir keys;
  const std::string cert = (keys.path() / "cert.pem").string(), key = (keys.path() / "key.pem").string();
  ASSERT_TRUE(zv::testing::makeTestCertificate(cert, key));
  TestServer server([&](ServerSettings& s) {
    // The fixture's settings are switched from cleartext to the certificate pair before the server
    // starts.
    s.plain = false;
    s.tlsCert = cert;
    s.tlsKey = key;
  });

  const auto res = httpsRequest(server.port(), cert, {http::verb::get, "/db/version.json", 11});
  EXPECT_EQ(res.result_int(), 200u);
  EXPECT_EQ(res.body(), "35");

  net::io_context io;
  net::ssl::context tls(net::ssl::context::tls_client);
  // The test certificate is its own trust root here. Together with verify_peer below, the
  // handshake fails if the server presents a certificate that this file does not vouch for.
  tls.load_verify_file(cert);
  // The link over the same TLS port.
  websocket::stream<beast::ssl_stream<net::ip::tcp::socket>> wss(io, tls);
  wss.next_layer().set_verify_mode(net::ssl::verify_peer);
  // The layers come up from the inside out: TCP connect, then the TLS handshake, then the
  // WebSocket upgrade on /link. Each one needs the layer beneath it to be ready.
  wss.next_layer().next_layer().connect({net::ip::make_address("127.0.0.1"), server.port()});
  wss.next_layer().handshake(net::ssl::stream_base::client);
  wss.handshake("127.0.0.1", "/link");
  wss.write(net::buffer(std::string(R"({"id": 9, "op": "db.get", "path": "/version"})")));
  beast::flat_buffer frame;
  wss.read(frame);
  EXPECT_EQ(Json::parse(beast::buffers_to_string(frame.data())),
            (Json{{"id", 9}, {"ok", true}, {"value", {{"value", 35}}}}));

  // A client speaking cleartext to the TLS port gets nothing served.
  HttpReply plain = httpRequest(server.port(), http::verb::get, "/db/version.json");
  // Status 0 is no HTTP status, so this expects that no reply came back at all, not even an error
  // page.
  EXPECT_EQ(plain.status, 0u);
}

}  // namespace
}  // namespace zv::server::testing
