// The client over WebSocket links to an in-process server on loopback: the address rules, the
// retry delays, the calls and listeners carried over the wire, a server that goes away and comes
// back (the client reconnects, resumes with its token, listens again and registers its
// on-disconnect actions again), and certificates checked against the authority given.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "backend/service.h"
#include "platform/backend/internal/client.h"
#include "platform/backend/internal/client_errors.h"
#include "platform/backend/internal/server_link.h"
#include "server/server.h"
#include "tests/backend/temp_dir.h"
#include "tests/support/test_certificate.h"

namespace zv::testing {
namespace {

using backend::Client;
using backend::Completion;
using backend::Pending;
using backend::ServerConnection;
using backend::Snapshot;
using backend::core::Json;

// Besides what is accepted, the table fixes the defaults: port 443 when none is given, and the
// target /link when the path is missing or a lone slash. The brackets around an IPv6 address are
// removed from the host. A port must be a whole number from 1 to 65535, so 0, 70000 and 8x are
// refused.
TEST(ServerUrlTest, AcceptsSecureAddressesAndCleartextOnlyOnThisMachine) {
  struct Case {
    const char* url;
    bool ok;
    bool tls;
    const char* host;
    const char* port;
    const char* target;
  };
  const Case cases[] = {
      {"wss://zorvana.example:8443", true, true, "zorvana.example", "8443", "/link"},
      {"wss://zorvana.example", true, true, "zorvana.example", "443", "/link"},
      {"wss://zorvana.example:8443/v1/link", true, true, "zorvana.example", "8443", "/v1/link"},
      {"wss://[2001:db8::1]:9000", true, true, "2001:db8::1", "9000", "/link"},
      {"ws://127.0.0.1:8080", true, false, "127.0.0.1", "8080", "/link"},
      {"ws://localhost:8080/", true, false, "localhost", "8080", "/link"},
      {"ws://[::1]:8080", true, false, "::1", "8080", "/link"},
      // Passwords must not cross a network in the clear.
      {"ws://zorvana.example:8080", false, false, "", "", ""},
      {"ws://192.168.1.5:8080", false, false, "", "", ""},
      {"http://127.0.0.1:8080", false, false, "", "", ""},
      {"wss://:8443", false, false, "", "", ""},
      {"wss://host:0", false, false, "", "", ""},
      {"wss://host:70000", false, false, "", "", ""},
      {"wss://host:8x", false, false, "", "", ""},
      {"wss://[::1:8443", false, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    auto a = backend::parseServerUrl(c.url, error);
    // This has to be an assert, because the checks below read the parsed address.
    ASSERT_EQ(a.has_value(), c.ok) << error;
    if (!c.ok) {
      // A refused address must come with a reason.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(a->tls, c.tls);
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
    EXPECT_EQ(a->target, c.target);
  }
}

// The delay doubles from firstRetry with each failure up to longestRetry, and the jitter picks a
// point in the upper half of that. After 5 failures the full delay is 200 * 16 = 3200 ms, and a
// jitter of 0.5 gives 1600 + 800 = 2400 ms. After 6 it would be 6400, so the cap of 5000 applies.
// With 60 failures the doubling must not overflow, and 0 failures count as 1.
TEST(RetryDelayTest, DoublesUpToTheCapAndSpreadsOverTheUpperHalf) {
  backend::ServerLinkOptions o;
  o.firstRetry = std::chrono::milliseconds(200);
  o.longestRetry = std::chrono::milliseconds(5000);
  struct Case {
    int failures;
    double jitter;
    std::int64_t ms;
  };
  const Case cases[] = {{1, 1.0, 200}, {1, 0.0, 100}, {2, 1.0, 400}, {4, 1.0, 1600},
                        {5, 0.5, 2400}, {6, 1.0, 5000}, {60, 0.0, 2500}, {0, 1.0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    EXPECT_EQ(backend::retryDelay(c.failures, c.jitter, o).count(), c.ms);
  }
}

// A server in a folder that outlives it, so that it can be stopped and started again on the
// same port with the same accounts.
class ServerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { startServer(); }
  // The order matters: the clients hold links made by the connection and a raw pointer to it, so
  // they go first, and the server stops last.
  void TearDown() override {
    clients.clear();
    connection.reset();
    stopServer();
  }

  // Builds the settings anew for each start from the members a test may have changed. The folder
  // stays the same, so accounts and data carry over, and a certificate path that is set turns the
  // server from plain to TLS.
  server::ServerSettings settings() {
    server::ServerSettings s;
    s.listen = {"127.0.0.1", port};
    s.backendDir = dir.path() / "backend";
    s.plain = tlsCert.empty();
    s.tlsCert = tlsCert;
    s.tlsKey = tlsKey;
    s.threads = 2;
    s.minimumPasswordCost = true;
    return s;
  }
  void startServer() {
    server = std::make_unique<server::Server>(settings(), [](std::string_view) {});
    server->start();
    // The first start asks for port 0 and lets the system choose a free one. Keeping the number
    // makes later starts use the same port, which the clients need to find the server again.
    port = server->port();
  }
  // May be called when the server is already stopped, as happens when a test stops it and
  // TearDown() does so again.
  void stopServer() {
    if (server) server->stop();
    server.reset();
  }

  // Adds a client on the one connection that all clients of a test share. The first call creates
  // the connection from host and ca; later calls ignore both until the connection is reset.
  Client& connect(const std::string& host = "127.0.0.1", std::filesystem::path ca = {}) {
    if (!connection) {
      backend::ServerLinkOptions o;
      std::string error;
      o.address = *backend::parseServerUrl(std::string(tlsCert.empty() ? "ws://" : "wss://") + host + ":" +
                                               std::to_string(port),
                                           error);
      o.caFile = std::move(ca);
      // Short delays, from 50 to 400 ms, let the reconnect tests finish well within the ten
      // seconds pumpUntil() allows.
      o.firstRetry = std::chrono::milliseconds(50);
      o.longestRetry = std::chrono::milliseconds(400);
      o.log = [](std::string_view) {};
      connection = std::make_unique<ServerConnection>(o);
    }
    backend::ClientOptions co;
    // The pointer stays valid because the clients are dropped before the connection wherever this
    // fixture tears them down.
    co.reachable = [c = connection.get()] { return c->mayConnect(); };
    clients.push_back(std::make_unique<Client>(connection->linkFactory(), queue, co));
    return *clients.back();
  }

  // Drives the clients and the queue from the test's own thread until the condition holds, and
  // returns false when time runs out. It sleeps for a millisecond only when the queue had nothing
  // to run, so a burst of callbacks is not slowed down.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds within = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
      for (auto& c : clients) c->update();
      if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
  }

  // Pumps until the call is done. A timeout is recorded as a failure and returned as canceled, so
  // the caller gets a completion either way. It may be used inside a pumpUntil() condition, as the
  // reconnect tests do.
  template <class T>
  Completion<T> await(const Pending<T>& pending) {
    if (!pumpUntil([&] { return pending.done(); })) {
      ADD_FAILURE() << "timed out waiting for the server";
      return Completion<T>::canceled();
    }
    return pending.result();
  }

  // What the server's folder holds, read past the access rules while no server runs.
  Json storedAt(const std::string& path) {
    // This opens the server's folder with a service of its own, so stopServer() has to come first.
    // The service closes again when the function returns.
    backend::core::ServiceOptions o;
    o.dataDir = dir.path() / "backend";
    o.log = [](std::string_view) {};
    backend::core::Service service(o);
    return service.operatorRead(path);
  }

  // Members are destroyed in reverse order, so the folder outlives the server, and the queue
  // outlives the connection and the clients.
  TempDir dir;
  std::uint16_t port = 0;
  // Empty paths mean a plain server and ws addresses; setting them switches both settings() and
  // connect() to TLS.
  std::filesystem::path tlsCert, tlsKey;
  std::unique_ptr<server::Server> server;
  MainThreadQueue queue;
  std::unique_ptr<ServerConnection> connection;
  std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(ServerLinkTest, CallsAndListenersTravelOverTheWire) {
  Client& a = connect();
  auto created = await(a.auth().createUser("wire@example.com", "secret1"));
  ASSERT_TRUE(created.isCompleted()) << created.error();
  const std::string uid = created.value().userId;
  auto coin = a.database().reference("/users/").child(uid).child("coin");

  std::vector<std::string> heard;
  auto listening = coin.listen([&](const Snapshot& s) { heard.push_back(s.exists() ? s.valueText() : "absent"); });
  // The first call has to arrive before the write, or the listener might start with 250 and never
  // report the absent value.
  ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
  EXPECT_TRUE(await(coin.set(250)).isCompleted());
  ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"absent", "250"}));

  // The backend's own refusals come back as they are.
  auto other = await(a.database().reference("/users/someone-else/coin").set(5));
  EXPECT_EQ(other.error(), "Permission denied");
  auto read = await(coin.get());
  ASSERT_TRUE(read.isCompleted());
  EXPECT_EQ(read.value().valueText(), "250");
  auto top = await(a.database().reference("users").orderByChild("coin").limitToLast(10).get());
  ASSERT_TRUE(top.isCompleted()) << top.error();
  // The refused write to the other player's record must have left nothing behind, so the new
  // account is the only child.
  ASSERT_EQ(top.value().childrenCount(), 1u);
  EXPECT_EQ(top.value().children().at(0).key(), uid);
}

TEST_F(ServerLinkTest, AServerThatComesBackIsRejoinedWithTheSameSession) {
  Client& a = connect();
  auto created = await(a.auth().createUser("back@example.com", "secret1"));
  ASSERT_TRUE(created.isCompleted()) << created.error();
  const std::string uid = created.value().userId;
  auto record = a.database().reference("/users/").child(uid);
  ASSERT_TRUE(await(record.child("isOnline").set(1)).isCompleted());
  // The action is registered with the server, which carries it out when the link ends, whether the
  // client or the server ends it.
  ASSERT_TRUE(await(record.child("isOnline").onDisconnect().remove()).isCompleted());
  std::vector<std::string> heard;
  auto listening = record.child("coin").listen([&](const Snapshot& s) { heard.push_back(s.valueText()); });
  ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));

  stopServer();
  EXPECT_EQ(storedAt("/users/" + uid + "/isOnline"), nullptr) << "the server ran the on-disconnect action";
  // A write made while the link is down is not kept for later: it fails with a network error, and
  // the caller has to repeat it.
  auto whileDown = await(record.child("coin").set(1));
  EXPECT_TRUE(whileDown.isFaulted());
  // rfind with position 0 tests for a prefix, so the rest of the message may vary.
  EXPECT_EQ(whileDown.error().rfind("Network error", 0), 0u) << whileDown.error();

  // Attempts that fail while it is away (their resume never answered) do not end the session.
  pumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_TRUE(a.auth().currentUser().has_value());

  startServer();
  ASSERT_TRUE(pumpUntil([&] { return connection->connected(); })) << "the client reconnects by itself";
  // Still signed in (resumed with the token) and writing its own record; the listener is back.
  Completion<void> written = Completion<void>::canceled();
  // Being connected does not yet mean that writes are accepted, so the write is repeated until one
  // succeeds. A failed attempt completes with an error, which lets await() return and the next
  // attempt begin.
  ASSERT_TRUE(pumpUntil([&] {
    written = await(record.child("coin").set(300));
    return written.isCompleted();
  }));
  // The test does not listen again itself; the value arrives through the registration made before
  // the server went away.
  ASSERT_TRUE(pumpUntil([&] { return !heard.empty() && heard.back() == "300"; }));
  EXPECT_EQ(a.auth().currentUser()->userId, uid);

  // Marked online again on this connection; its end removes the mark again, because the link
  // registered the on-disconnect action anew after the resume.
  ASSERT_TRUE(await(record.child("isOnline").set(1)).isCompleted());
  clients.clear();
  connection.reset();
  stopServer();
  EXPECT_EQ(storedAt("/users/" + uid + "/isOnline"), nullptr);
  // The coin written after the reconnect is still stored, so the end of the link removed the
  // online mark and nothing else.
  EXPECT_EQ(storedAt("/users/" + uid + "/coin"), 300);
}

TEST_F(ServerLinkTest, NoServerMeansNetworkErrorsAndRetriesThatBackOff) {
  // SetUp() has already run a server once, so the port is known and the client has a real address
  // where nothing answers.
  stopServer();
  Client& a = connect();
  auto first = await(a.database().reference("/version").get());
  EXPECT_TRUE(first.isFaulted());
  EXPECT_EQ(first.error().rfind("Network error", 0), 0u) << first.error();
  // Retries keep going on their own while the server is away, without blocking the caller.
  const auto start = std::chrono::steady_clock::now();
  // Fifty rounds within 500 ms leave 10 ms for each, so an update that waited for a connection
  // attempt would break the limit.
  for (int i = 0; i < 50; ++i) {
    a.update();
    queue.drain();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  startServer();
  Completion<Snapshot> version = Completion<Snapshot>::canceled();
  // The first reads may still fail while the client waits out its retry delay, so the read is
  // repeated until the new server answers.
  ASSERT_TRUE(pumpUntil([&] {
    version = await(a.database().reference("/version").get());
    return version.isCompleted();
  }));
  EXPECT_EQ(version.value().valueText(), "35");
}

TEST_F(ServerLinkTest, CertificatesAreCheckedAgainstTheAuthorityGiven) {
  // The certificate is made with the openssl tool, so the test is skipped where that is not
  // installed.
  if (!zv::testing::opensslInstalled()) GTEST_SKIP() << "openssl is not installed";
  stopServer();
  // The paths are set while the server is stopped, because startServer() and connect() both choose
  // TLS by whether tlsCert is empty.
  tlsCert = dir.path() / "cert.pem";
  tlsKey = dir.path() / "key.pem";
  ASSERT_TRUE(zv::testing::makeTestCertificate(tlsCert, tlsKey));
  startServer();

  struct Case {
    const char* name;
    const char* host;
    bool trustTheAuthority;
    bool connects;
  };
  const Case cases[] = {
      {"trusted authority, matching address", "127.0.0.1", true, true},
      {"the system's authorities do not know it", "127.0.0.1", false, false},
      {"a name the certificate does not carry", "localhost", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client& client = connect(c.host, c.trustTheAuthority ? tlsCert : std::filesystem::path());
    auto version = await(client.database().reference("/version").get());
    EXPECT_EQ(version.isCompleted(), c.connects) << version.error();
    if (!c.connects) {
      EXPECT_EQ(version.error().rfind("Network error", 0), 0u) << version.error();
    }
    // connect() reuses an existing connection and would ignore the next case's host and authority,
    // so the connection is dropped after each case, and its clients before it.
    clients.clear();
    connection.reset();
  }
}

// The constructor itself must throw. No server runs here, so the failure comes from loading the
// authority file and not from a connection attempt, and a wrong path shows at once instead of as
// endless retries.
TEST(ServerConnectionTest, AnUnreadableAuthorityIsRefusedAtStart) {
  backend::ServerLinkOptions o;
  o.address = {true, "127.0.0.1", "1", "/link"};
  o.caFile = "/nonexistent/authority.pem";
  EXPECT_THROW(ServerConnection{o}, std::runtime_error);
}

}  // namespace
}  // namespace zv::testing
