// The link over WebSocket end to end: replies matched by id, pushes from another connection's
// write, and a connection's end (dropped, or gone silent) running its on-disconnect writes.
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace zv::server::testing {
namespace {

Json valueAt(WsClient& c, const std::string& path) {
  Json reply = c.call({{"op", "db.get"}, {"path", path}});
  EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  return reply["value"]["value"];
}

TEST(LinkTest, RoundTripAndPushFromAnotherConnectionsWrite) {
  TestServer server;
  WsClient alice(server.port()), bob(server.port());
  const std::string a = alice.signUp("alice@example.com");
  bob.signUp("bob@example.com");

  Json set = alice.call({{"op", "db.set"}, {"path", "/users/" + a + "/coin"}, {"value", 250}});
  EXPECT_EQ(set, (Json{{"id", set["id"]}, {"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(valueAt(alice, "/users/" + a + "/coin"), 250);

  Json listen = bob.call({{"op", "db.listen"}, {"listener", 7}, {"path", "/users/" + a + "/coin"}});
  ASSERT_TRUE(listen.value("ok", false)) << listen.dump();
  auto first = bob.waitPush([](const Json& p) { return p["listener"] == 7; });
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["value"], 250);

  alice.call({{"op", "db.set"}, {"path", "/users/" + a + "/coin"}, {"value", 300}});
  auto changed = bob.waitPush([](const Json& p) { return p["listener"] == 7; });
  ASSERT_TRUE(changed);
  EXPECT_EQ(*changed, (Json{{"push", "value"}, {"listener", 7}, {"value", 300}}));

  // After unlisten nothing more arrives for it; a later reply comes straight back.
  EXPECT_TRUE(bob.call({{"op", "db.unlisten"}, {"listener", 7}}).value("ok", false));
  alice.call({{"op", "db.set"}, {"path", "/users/" + a + "/coin"}, {"value", 301}});
  Json later = bob.call({{"op", "db.get"}, {"path", "/version"}});
  EXPECT_EQ(later["value"]["value"], 35);
}

TEST(LinkTest, QueriesCarryTheirChildrenInOrder) {
  TestServer server;
  WsClient c(server.port());
  const std::string me = c.signUp("q@example.com");
  c.call({{"op", "db.set"}, {"path", "/users/" + me + "/hexa"}, {"value", 12}});
  Json reply = c.call({{"op", "db.get"},
                       {"path", "/users"},
                       {"query", {{"orderByChild", "hexa"}, {"limitToLast", 10}}}});
  ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
  ASSERT_EQ(reply["value"]["children"].size(), 1u);
  EXPECT_EQ(reply["value"]["children"][0][0], me);
}

// The device's network goes away mid-session: the server notices the broken socket, or, for a
// client that keeps the socket but stops answering, the missing pongs.
struct DropCase {
  const char* name;
  bool keepSocketButGoSilent;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DisconnectTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DisconnectTest, OnDisconnectWritesRunWhenTheConnectionIsLost) {
  TestServer server([](ServerSettings& s) {
    s.pingIntervalMs = 100;
    s.pongTimeoutMs = 600;
  });
  WsClient observer(server.port());
  observer.signUp("observer@example.com");
  auto player = std::make_unique<WsClient>(server.port());
  const std::string uid = player->signUp("player@example.com");
  const std::string isOnline = "/users/" + uid + "/isOnline";
  ASSERT_TRUE(player->call({{"op", "db.set"}, {"path", isOnline}, {"value", 1}}).value("ok", false));
  ASSERT_TRUE(player->call({{"op", "db.onDisconnect"}, {"path", isOnline}, {"value", nullptr}}).value("ok", false));
  EXPECT_EQ(valueAt(observer, isOnline), 1);

  if (GetParam().keepSocketButGoSilent) {
    // Never reading again means never answering a ping; the socket itself stays open.
  } else {
    player->dropAbruptly();
  }
  EXPECT_TRUE(eventually([&] { return valueAt(observer, isOnline).is_null(); }));
  EXPECT_TRUE(valueAt(observer, "/users/" + uid + "/songorulme").is_number()) << "the end of the connection is stamped";
  if (GetParam().keepSocketButGoSilent) {
    const auto lines = server.logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no answer to pings") != std::string::npos; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisconnectTest,
                         ::testing::Values(DropCase{"dropped", false}, DropCase{"silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop ends every link as a disconnect would, before the database closes.
TEST(LinkTest, StoppingTheServerRunsOnDisconnectWritesAndClosesLinks) {
  auto server = std::make_unique<TestServer>();
  WsClient player(server->port());
  const std::string uid = player.signUp("leaving@example.com");
  const std::string isOnline = "/users/" + uid + "/isOnline";
  player.call({{"op", "db.set"}, {"path", isOnline}, {"value", 1}});
  player.call({{"op", "db.onDisconnect"}, {"path", isOnline}, {"value", nullptr}});
  server->stop();
  EXPECT_TRUE(player.closedByServer());

  // Reopened by a new server on the same folder: the write was done and stored.
  ServerSettings again = testSettings(server->dir());
  Server reopened(again, [](std::string_view) {});
  reopened.start();
  WsClient reader(reopened.port());
  reader.signUp("reader@example.com");
  EXPECT_TRUE(valueAt(reader, isOnline).is_null());
  EXPECT_EQ(valueAt(reader, "/OnlineUsers"), 0);
}

}  // namespace
}  // namespace zv::server::testing
