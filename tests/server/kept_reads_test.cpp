// The backend keeps one-off reads (a leaderboard, a record) until a write touches them, and the
// server sends a kept read's text as it is. Whoever writes, and by whatever way (another
// WebSocket, the REST surface, the backend's own upkeep, another process on the same folder, a
// write earlier in the same batch), the very next read must see it.
#include <gtest/gtest.h>

#include "backend/service.h"
#include "tests/server/server_fixture.h"

namespace zv::server::testing {
namespace {

std::map<std::string, std::string> bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

const Json kBoard = {{"orderByChild", "hexa"}, {"limitToLast", 3}};
const char* kRestBoard = "/db/users.json?orderBy=%22hexa%22&limitToLast=3";

// The board's keys and scores, lowest first, as the link gives them.
std::vector<std::pair<std::string, Json>> board(WsClient& ws) {
  Json reply = ws.call({{"op", "db.get"}, {"path", "/users"}, {"query", kBoard}});
  std::vector<std::pair<std::string, Json>> out;
  for (const Json& pair : reply["value"]["children"]) out.emplace_back(pair[0], pair[1].value("hexa", Json()));
  return out;
}

Json hexaOf(WsClient& ws, const std::string& uid) {
  return ws.call({{"op", "db.get"}, {"path", "/users/" + uid + "/hexa"}})["value"]["value"];
}

struct Player {
  std::unique_ptr<WsClient> ws;
  std::string uid;
  std::string token;
};

Player signUp(std::uint16_t port, const std::string& email) {
  Player p;
  p.ws = std::make_unique<WsClient>(port);
  Json created = p.ws->call({{"op", "auth.create"}, {"email", email}, {"password", "secret1"}});
  p.uid = created["value"]["uid"];
  p.token = created["value"]["token"];
  return p;
}

TEST(KeptReadsTest, AWriteFromAnyConnectionIsInTheVeryNextRead) {
  TestServer server;
  Player a = signUp(server.port(), "a@example.com"), b = signUp(server.port(), "b@example.com");
  a.ws->call({{"op", "db.set"}, {"path", "/users/" + a.uid + "/hexa"}, {"value", 10}});
  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/hexa"}, {"value", 5}});

  // Asked twice, so the second answer is the kept one.
  board(*a.ws);
  EXPECT_EQ(board(*a.ws), (std::vector<std::pair<std::string, Json>>{{b.uid, 5}, {a.uid, 10}}));
  EXPECT_EQ(hexaOf(*a.ws, b.uid), 5);

  // Another WebSocket writes.
  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/hexa"}, {"value", 20}});
  EXPECT_EQ(board(*a.ws), (std::vector<std::pair<std::string, Json>>{{a.uid, 10}, {b.uid, 20}}));
  EXPECT_EQ(hexaOf(*a.ws, b.uid), 20);

  // The REST surface writes; both surfaces read it next.
  HttpReply put = httpRequest(server.port(), http::verb::put, "/db/users/" + a.uid + "/hexa.json", "30", bearer(a.token));
  ASSERT_EQ(put.status, 200u) << put.body;
  EXPECT_EQ(board(*b.ws), (std::vector<std::pair<std::string, Json>>{{b.uid, 20}, {a.uid, 30}}));
  HttpReply rest = httpRequest(server.port(), http::verb::get, kRestBoard, "", bearer(b.token));
  EXPECT_EQ(rest.json()[b.uid]["hexa"], 20) << rest.body;
  EXPECT_EQ(rest.json()[a.uid]["hexa"], 30) << rest.body;
  HttpReply patch = httpRequest(server.port(), http::verb::patch, "/db/users/" + b.uid + ".json", R"({"hexa": 40})",
                                bearer(b.token));
  ASSERT_EQ(patch.status, 200u) << patch.body;
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/db/users/" + b.uid + "/hexa.json", "", bearer(a.token)).body, "40");
  EXPECT_EQ(board(*a.ws).back(), (std::pair<std::string, Json>{b.uid, 40}));

  // A removal through REST, read next over the link.
  const Json bRecord = {{"op", "db.get"}, {"path", "/users/" + b.uid}};
  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/dil"}, {"value", 1}});
  EXPECT_EQ(a.ws->call(bRecord)["value"]["value"].value("dil", 0), 1);
  HttpReply removed = httpRequest(server.port(), http::verb::delete_, "/db/users/" + b.uid + "/dil.json", "", bearer(b.token));
  ASSERT_EQ(removed.status, 200u) << removed.body;
  EXPECT_FALSE(a.ws->call(bRecord)["value"]["value"].contains("dil"));

  // A write and a read sent together (one batch, as likely as not).
  a.ws->sendText(Json{{"id", 900}, {"op", "db.set"}, {"path", "/users/" + a.uid + "/hexa"}, {"value", 7}}.dump());
  a.ws->sendText(Json{{"id", 901}, {"op", "db.get"}, {"path", "/users"}, {"query", kBoard}}.dump());
  std::optional<Json> readReply;
  while (auto m = a.ws->next()) {
    if (m->value("id", 0) == 901) {
      readReply = m;
      break;
    }
  }
  ASSERT_TRUE(readReply);
  const Json& children = (*readReply)["value"]["children"];
  ASSERT_EQ(children.size(), 2u) << children.dump();
  EXPECT_EQ(children[0][0], a.uid);
  EXPECT_EQ(children[0][1]["hexa"], 7);
}

// A full leaderboard stays kept while players outside it change other fields; what they change
// in it, or a score that brings one in, is in the next read.
TEST(KeptReadsTest, AFullBoardFollowsItsPlayersAndNewcomers) {
  TestServer server;
  Player a = signUp(server.port(), "a@example.com"), b = signUp(server.port(), "b@example.com");
  a.ws->call({{"op", "db.set"}, {"path", "/users/" + a.uid + "/hexa"}, {"value", 10}});
  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/hexa"}, {"value", 5}});
  const Json top = {{"op", "db.get"}, {"path", "/users"}, {"query", {{"orderByChild", "hexa"}, {"limitToLast", 1}}}};
  const auto leader = [&] { return a.ws->call(top)["value"]["children"].at(0); };
  EXPECT_EQ(leader()[0], a.uid);

  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/coin"}, {"value", 3}});
  EXPECT_EQ(leader()[0], a.uid);
  a.ws->call({{"op", "db.set"}, {"path", "/users/" + a.uid + "/coin"}, {"value", 4}});
  EXPECT_EQ(leader()[1].value("coin", 0), 4) << "the leader's own change";
  b.ws->call({{"op", "db.set"}, {"path", "/users/" + b.uid + "/hexa"}, {"value", 11}});
  EXPECT_EQ(leader()[0], b.uid) << "a score that brings a player in";
  EXPECT_EQ(leader()[1].value("coin", 0), 3);
}

// Writes the backend makes by itself reach kept reads too: a device's on-disconnect write and its
// last-seen time when it drops, and a score written by another process on the same folder.
TEST(KeptReadsTest, TheBackendsOwnWritesAndAnotherProcessesAreSeen) {
  TestServer server;
  Player a = signUp(server.port(), "a@example.com");
  WsClient reader(server.port());
  reader.call({{"op", "auth.create"}, {"email", "r@example.com"}, {"password", "secret1"}});
  a.ws->call({{"op", "db.set"}, {"path", "/users/" + a.uid + "/isOnline"}, {"value", 1}});
  a.ws->call({{"op", "db.onDisconnect"}, {"path", "/users/" + a.uid + "/isOnline"}, {"value", nullptr}});
  const Json record = {{"op", "db.get"}, {"path", "/users/" + a.uid}};
  reader.call(record);
  EXPECT_EQ(reader.call(record)["value"]["value"].value("isOnline", 0), 1);

  a.ws->dropAbruptly();
  ASSERT_TRUE(eventually([&] {
    Json now = reader.call(record)["value"]["value"];
    return !now.contains("isOnline") && now.contains("songorulme");
  }));

  // Another process (an operator's tool) writes to the same data folder.
  reader.call({{"op", "db.get"}, {"path", "/users"}, {"query", kBoard}});
  {
    backend::core::ServiceOptions o;
    o.dataDir = server.dir() / "backend";
    o.passwordCost = backend::core::PasswordCost::minimum();
    backend::core::Service other(o);
    other.operatorWrite("/users/" + a.uid + "/hexa", 99);
  }
  EXPECT_EQ(hexaOf(reader, a.uid), 99);
  EXPECT_EQ(board(reader), (std::vector<std::pair<std::string, Json>>{{a.uid, 99}}));
}

}  // namespace
}  // namespace zv::server::testing
