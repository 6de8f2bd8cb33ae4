// What a careless or hostile client may send, each answered with a clear error or the end of its
// own connection only, while another client goes on being served.
#include <gtest/gtest.h>

#include "tests/server/server_fixture.h"

namespace zv::server::testing {
namespace {

// Each test gets a server of its own and one signed-up client that does nothing wrong. Tests
// misbehave on other connections and then ask this client whether it is still answered. Its record
// also serves as the one a different player must not write.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<TestServer>([](ServerSettings& s) {
      // Small enough that a handful of calls reaches the cap.
      s.maxListenersPerConnection = 3;
      // Short, so that the test with a silent client ends well within its five-second read limit.
      s.handshakeTimeoutMs = 300;
    });
    bystander_ = std::make_unique<WsClient>(server_->port());
    bystanderUid_ = bystander_->signUp("bystander@example.com");
  }

  // The other client still gets its answers.
  void expectBystanderServed() {
    // Only the ok flag matters here: a new player's coin is still null, and reading a null is a
    // success.
    Json reply = bystander_->call({{"op", "db.get"}, {"path", "/users/" + bystanderUid_ + "/coin"}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }

  // Declared before the client, so it is destroyed after it and the client never outlives its
  // server.
  std::unique_ptr<TestServer> server_;
  std::unique_ptr<WsClient> bystander_;
  std::string bystanderUid_;
};

// One frame with the reply it must get. The id comes back only if the server could read it from
// the frame: not when the JSON is refused as a whole, and not when the id is no integer.
struct FrameCase {
  const char* name;
  std::string frame;
  const char* errorContains;  // in the reply's error
  bool idEchoed;              // the reply carries the frame's id (7)
};

TEST_F(BadInputTest, EachBadFrameGetsAnErrorReplyAndTheConnectionStaysUsable) {
  // 7 + 800 = 807 characters, over the limit of 768 named in the expected error.
  const std::string longPath = "/users/" + std::string(800, 'k');
  std::string deep = R"({"id": 7, "op": "db.set", "path": "/users/x/coin", "value": )";
  // Every bracket is closed again, so the frame is well-formed JSON and only its depth can be the
  // reason for refusing it.
  for (int i = 0; i < 100; ++i) deep += "[";
  for (int i = 0; i < 100; ++i) deep += "]";
  deep += "}";
  const std::vector<FrameCase> cases = {
      {"malformed JSON", R"({"id": 7, "op": )", "malformed JSON", false},
      {"not an object", R"([1, 2, 3])", "must be a JSON object", false},
      {"id of the wrong type", R"({"id": "seven", "op": "db.get", "path": "/version"})", "integer \"id\"", false},
      {"op missing", R"({"id": 7, "path": "/version"})", "\"op\"", true},
      {"unknown op", R"({"id": 7, "op": "db.explode"})", "unknown op", true},
      {"path of the wrong type", R"({"id": 7, "op": "db.get", "path": 5})", "\"path\" must be a text", true},
      {"listener of the wrong type", R"({"id": 7, "op": "db.listen", "listener": "a", "path": "/version"})",
       "integer \"listener\"", true},
      {"value missing", R"({"id": 7, "op": "db.set", "path": "/users/x/coin"})", "Bad request", true},
      {"write before sign-in", R"({"id": 7, "op": "db.set", "path": "/users/x/coin", "value": 1})",
       "Permission denied", true},
      {"read before sign-in", R"({"id": 7, "op": "db.get", "path": "/users"})", "Permission denied", true},
      {"empty key", R"({"id": 7, "op": "db.get", "path": "/users//coin"})", "empty key", true},
      {"dot key", R"({"id": 7, "op": "db.get", "path": "/users/./coin"})", "\".\" key", true},
      {"dot-dot key", R"({"id": 7, "op": "db.get", "path": "/users/../version"})", "\"..\" key", true},
      {"control character", "{\"id\": 7, \"op\": \"db.get\", \"path\": \"/users/a\\u0001b\"}", "control character", true},
      {"path too long", R"({"id": 7, "op": "db.get", "path": ")" + longPath + R"("})", "longer than 768", true},
      {"refused update key", R"({"id": 7, "op": "db.update", "path": "/users/x", "children": {"/../coin/": 1}})",
       "\"..\" key", true},
      {"nested too deeply", deep, "nested too deeply", false},
  };
  // Never signs in, which is what the two permission cases rely on. All cases share this one
  // connection, so each also proves that the one before it did no harm.
  WsClient client(server_->port());
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    client.sendText(c.frame);
    auto reply = client.next();
    // Stops the test when no reply came, since the lines below dereference it.
    ASSERT_TRUE(reply) << "the connection closed";
    // The defaults are chosen to fail: a reply without ok reads as true here, and one without
    // error reads as an empty text that holds none of the expected words.
    EXPECT_FALSE(reply->value("ok", true));
    EXPECT_NE(reply->value("error", "").find(c.errorContains), std::string::npos) << reply->dump();
    EXPECT_EQ((*reply)["id"], c.idEchoed ? Json(7) : Json(nullptr));
  }
  // A binary frame is answered with an error as well, instead of ending the connection.
  client.sendBinary("\x01\x02");
  auto binary = client.next();
  ASSERT_TRUE(binary);
  EXPECT_NE(binary->value("error", "").find("text frames"), std::string::npos);
  // This path can be read without signing in, so a right answer depends only on the connection
  // having survived.
  EXPECT_EQ(client.call({{"op", "db.get"}, {"path", "/version"}})["value"]["value"], 35) << "still usable";
  expectBystanderServed();
}

TEST_F(BadInputTest, AnotherPlayersRecordIsRefused) {
  WsClient intruder(server_->port());
  // Signed in, so the refusals below come from whose record it is and not from a missing sign-in.
  intruder.signUp("intruder@example.com");
  Json reply = intruder.call({{"op", "db.set"}, {"path", "/users/" + bystanderUid_ + "/coin"}, {"value", 999999}});
  EXPECT_EQ(reply.value("error", ""), "Permission denied");
  // The same record approached through an update of its children, which must be held to the same
  // rule as a plain set.
  Json update = intruder.call(
      {{"op", "db.update"}, {"path", "/users/" + bystanderUid_}, {"children", {{"/hexa/", 5}}}});
  EXPECT_EQ(update.value("error", ""), "Permission denied");
  // Read by the owner: the refused set left no value behind.
  EXPECT_TRUE(bystander_->call({{"op", "db.get"}, {"path", "/users/" + bystanderUid_ + "/coin"}})["value"]["value"].is_null());
}

TEST_F(BadInputTest, AFrameOverTheSizeLimitClosesOnlyThatConnection) {
  WsClient client(server_->port());
  // The path alone has 1048576 + 16 characters, so the frame passes 1 MiB. Here the connection
  // itself must end, unlike with the smaller bad frames.
  client.sendText(R"({"id": 1, "op": "db.get", "path": ")" + std::string((1 << 20) + 16, 'x') + R"("})");
  EXPECT_TRUE(client.closedByServer());
  expectBystanderServed();
}

TEST_F(BadInputTest, ListenersPerConnectionAreCapped) {
  WsClient client(server_->port());
  // Fills the cap of 3 set up for this fixture.
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(client.call({{"op", "db.listen"}, {"listener", i}, {"path", "/version"}}).value("ok", false));
  // Listener 2 already exists, so giving it another path keeps the count at 3.
  EXPECT_TRUE(client.call({{"op", "db.listen"}, {"listener", 2}, {"path", "/OnlineUsers"}}).value("ok", false))
      << "replacing a listener is no new one";
  EXPECT_EQ(client.call({{"op", "db.listen"}, {"listener", 4}, {"path", "/version"}}).value("error", ""),
            "Too many listeners on this connection.");
  // Frees one place, so the same listener 4 that was just refused is now accepted.
  client.call({{"op", "db.unlisten"}, {"listener", 1}});
  EXPECT_TRUE(client.call({{"op", "db.listen"}, {"listener", 4}, {"path", "/version"}}).value("ok", false));
}

TEST_F(BadInputTest, RepeatedFailedSignInsAreRefusedForAWhile) {
  WsClient setup(server_->port());
  setup.signUp("target@example.com", "right-password");
  WsClient guesser(server_->port());
  std::vector<std::string> errors;
  // All twenty guesses are wrong. The first ten are told so, and from the eleventh on the server
  // refuses without judging the password.
  for (int i = 0; i < 20; ++i)
    errors.push_back(guesser.call({{"op", "auth.signIn"}, {"email", "target@example.com"}, {"password", "guess" + std::to_string(i)}})
                         .value("error", ""));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(errors[i], "The password is invalid or the user does not have a password.") << i;
  for (int i = 10; i < 20; ++i) EXPECT_EQ(errors[i], "Too many attempts. Try again later.") << i;
  // The account is held too, whoever asks, even with the right password; other calls go on.
  WsClient owner(server_->port());
  // A fresh connection, the right password and the address in other letter case: the hold follows
  // the account, not the connection or the spelling.
  EXPECT_EQ(owner.call({{"op", "auth.signIn"}, {"email", "TARGET@example.com"}, {"password", "right-password"}})
                .value("error", ""),
            "Too many attempts. Try again later.");
  expectBystanderServed();
}

TEST_F(BadInputTest, AClientThatConnectsAndSendsNothingIsCutOff) {
  // A bare TCP connection that never begins the WebSocket handshake.
  net::io_context io;
  net::ip::tcp::socket silent(io);
  silent.connect({net::ip::make_address("127.0.0.1"), server_->port()});
  // Asked while the silent connection is still held by this test, so it must not keep others
  // waiting.
  expectBystanderServed();
  // The server closes it after the handshake timeout: the read sees the end, not our deadline.
  timeval tv{5, 0};
  ::setsockopt(silent.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  char byte;
  beast::error_code ec;
  silent.read_some(net::buffer(&byte, 1), ec);
  // End of file means the server closed the connection in an orderly way; a reset would give
  // another error.
  EXPECT_EQ(ec, net::error::eof);
  expectBystanderServed();
}

// One request with the status and a piece of the error text it must get back.
struct RestCase {
  const char* name;
  http::verb method;
  std::string target;
  std::string body;
  unsigned status;
  const char* errorContains;
};

TEST_F(BadInputTest, RestRefusesBadRequestsWithStatusAndText) {
  // The encoded dots must be decoded before the keys are checked, or they would slip past the
  // \"..\" rule. Status 400 stands for a request that makes no sense, 403 for one that is
  // understood but not allowed, and 413 for a body over 1 MiB, which the first such case passes by
  // a single byte.
  const std::vector<RestCase> cases = {
      {"not a database address", http::verb::get, "/db/users", "", 400, "/db/<path>.json"},
      {"encoded dot-dot", http::verb::get, "/db/users/%2E%2E/version.json", "", 400, "\"..\" key"},
      {"doubled slash", http::verb::get, "/db/users//x.json", "", 400, "empty key"},
      {"order by not JSON", http::verb::get, "/db/users.json?orderBy=totalwin", "", 400, "orderBy"},
      {"unsupported parameter", http::verb::get, "/db/users.json?orderBy=%22x%22&startAt=3", "", 400, "startAt"},
      {"limit without order", http::verb::get, "/db/users.json?limitToLast=3", "", 400, "need orderBy"},
      {"malformed body", http::verb::put, "/db/users/x/coin.json", "{", 400, "malformed JSON"},
      {"patch of a non-object", http::verb::patch, "/db/users/x.json", "5", 400, "object of children"},
      {"write without sign-in", http::verb::put, "/db/users/x/coin.json", "5", 403, "Permission denied"},
      {"sign-up without password", http::verb::post, "/auth/signUp", R"({"email": "a@b.co"})", 400, "password"},
      {"unknown address", http::verb::get, "/nothing", "", 404, "no such address"},
      {"body over the limit", http::verb::put, "/db/users/x/coin.json", std::string((1 << 20) + 1, '1'), 413, "limit"},
      // Far more than the socket buffers hold: the answer must still reach a client that is
      // busy sending the rest.
      {"body far over the limit", http::verb::put, "/db/users/x/coin.json", std::string(8 << 20, '1'), 413, "limit"},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    HttpReply reply = httpRequest(server_->port(), c.method, c.target, c.body);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    // Refusals carry a JSON body with an error text, as the socket replies do.
    EXPECT_NE(reply.json().value("error", "").find(c.errorContains), std::string::npos) << reply.body;
  }
  // A token that does not hold up is refused outright with 401, not treated as if none had been
  // sent.
  HttpReply forged = httpRequest(server_->port(), http::verb::get, "/db/version.json", "",
                                 {{"Authorization", "Bearer not-a-token"}});
  EXPECT_EQ(forged.status, 401u);
  expectBystanderServed();
}

}  // namespace
}  // namespace zv::server::testing

namespace zv::server::testing {
namespace {

TEST(ConnectionLimitTest, AnAddressOverItsLimitIsTurnedAwayUntilOneCloses) {
  TestServer server([](ServerSettings& s) { s.maxConnectionsPerAddress = 2; });
  // Held by pointer so that it can be closed in the middle of the test.
  auto first = std::make_unique<WsClient>(server.port());
  WsClient second(server.port());
  // The refusal shows up as an exception while the client is being constructed, so no third
  // connection is left behind.
  EXPECT_THROW(WsClient third(server.port()), boost::system::system_error);
  EXPECT_EQ(second.call({{"op", "db.get"}, {"path", "/version"}})["value"]["value"], 35);
  // Frees one of the two places while the second client stays connected.
  first.reset();
  // The server notices the closed connection only some time later, so connecting is tried again
  // until it succeeds.
  EXPECT_TRUE(eventually([&] {
    try {
      WsClient again(server.port());
      return true;
    } catch (const boost::system::system_error&) {
      return false;
    }
  }));
}

}  // namespace
}  // namespace zv::server::testing
