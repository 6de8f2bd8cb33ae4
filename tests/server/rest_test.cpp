// The REST surface: accounts, the tree by address, ordered queries, event streams, health and
// metrics; and the same steps with the real curl, as an operator would type them.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "backend/service.h"
#include "tests/server/child_process.h"
#include "tests/server/server_fixture.h"

namespace zv::server::testing {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Headers for a request made as the token's account. Calls that leave this map out are anonymous,
// which some checks below rely on.
std::map<std::string, std::string> bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// Fifteen players with totalwin 1..15, written before the server opens the folder (the backend
// keeps totalwin itself, so no client may write it).
void seedPlayers(const std::filesystem::path& backendDir) {
  backend::core::ServiceOptions o;
  o.dataDir = backendDir;
  o.passwordCost = backend::core::PasswordCost::minimum();
  // The service is local, so it is destroyed on return and has let go of the folder before the
  // server opens it.
  backend::core::Service service(o);
  // 7 and 16 share no factor, so the fifteen keys are distinct and none is p0. For example, i = 1,
  // 2, 3 gives p7, p14, p5.
  for (int i = 1; i <= 15; ++i) {
    const std::string key = "p" + std::to_string((i * 7) % 16);  // keys not in totalwin order
    service.operatorWrite("/users/" + key + "/totalwin", i);
  }
}

std::vector<std::string> keysInOrder(const std::string& body) {
  std::vector<std::string> keys;
  // ordered_json keeps the keys as the text has them, while nlohmann's default json sorts them by
  // name and would hide a wrong order. The parsed value is a named variable because items() refers
  // to it during the loop.
  const OrderedJson parsed = OrderedJson::parse(body);
  for (auto& [key, value] : parsed.items()) keys.push_back(key);
  return keys;
}

std::vector<std::string> expectedTopTen() {
  std::vector<std::string> keys;
  // Ten of the totals 1 to 15 are the highest: 6 to 15, lowest first. The list runs from p10 (6 *
  // 7 = 42, 42 % 16 = 10) to p9 (105 % 16 = 9). The formula must stay the same as in seedPlayers.
  for (int i = 6; i <= 15; ++i) keys.push_back("p" + std::to_string((i * 7) % 16));
  return keys;
}

TEST(RestTest, AccountsAndTheTreeByAddress) {
  TestServer server;
  const std::string credentials = R"({"email": "rest@example.com", "password": "secret1"})";
  HttpReply up = httpRequest(server.port(), http::verb::post, "/auth/signUp", credentials);
  ASSERT_EQ(up.status, 200u) << up.body;
  const std::string uid = up.json()["uid"], token = up.json()["token"];
  HttpReply in = httpRequest(server.port(), http::verb::post, "/auth/signIn", credentials);
  ASSERT_EQ(in.status, 200u);
  EXPECT_EQ(in.json()["uid"], uid);
  EXPECT_NE(in.json()["token"], token) << "each sign-in gets a token of its own";
  HttpReply wrong = httpRequest(server.port(), http::verb::post, "/auth/signIn",
                                R"({"email": "rest@example.com", "password": "nope12"})");
  EXPECT_EQ(wrong.status, 401u);
  EXPECT_EQ(wrong.json()["error"], "The password is invalid or the user does not have a password.");

  const std::string record = "/db/users/" + uid;
  // A PUT answers with the value it stored, so the body alone shows what was written.
  EXPECT_EQ(httpRequest(server.port(), http::verb::put, record + "/coin.json", "250", bearer(token)).body, "250");
  // PATCH merges into the record: coin, written just before, must still be there in the read that
  // follows. "720" checks that a key made of digits stays an ordinary child name.
  HttpReply patch = httpRequest(server.port(), http::verb::patch, record + ".json", R"({"hexa": 5, "720": 9})", bearer(token));
  EXPECT_EQ(patch.status, 200u) << patch.body;
  Json whole = httpRequest(server.port(), http::verb::get, record + ".json", "", bearer(token)).json();
  EXPECT_EQ(whole["coin"], 250);
  EXPECT_EQ(whole["hexa"], 5);
  EXPECT_EQ(whole["720"], 9);
  EXPECT_EQ(httpRequest(server.port(), http::verb::put, record + "/dil.json", "1", bearer(token)).body, "1");
  // A removal answers null, and so does the read after it: an absent path is a successful read of
  // null, not an error.
  EXPECT_EQ(httpRequest(server.port(), http::verb::delete_, record + "/dil.json", "", bearer(token)).body, "null");
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, record + "/dil.json", "", bearer(token)).body, "null");
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/db/version.json").body, "35") << "public without a token";
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, record + ".json").status, 403u) << "records need a token";

  // The same token resumes the account over the link.
  WsClient link(server.port());
  // Uses the token from the sign-up, after a later sign-in has issued another one, so the earlier
  // token must still hold.
  Json resumed = link.call({{"op", "auth.resume"}, {"token", token}});
  EXPECT_EQ(resumed["value"]["uid"], uid);
}

TEST(RestTest, QueriesComeBackInTheirOrder) {
  // Seeding runs in the settings callback because the folder's path is known there and the server
  // has not opened it yet.
  TestServer server([](ServerSettings& s) { seedPlayers(s.backendDir); });
  const std::string token = httpRequest(server.port(), http::verb::post, "/auth/signUp",
                                        R"({"email": "reader@example.com", "password": "secret1"})")
                                .json()["token"];
  // The %22 pairs are encoded quotes, as orderBy takes a JSON string. limitToLast picks the ten
  // highest totals but leaves them in ascending order, so the best player comes last.
  HttpReply top = httpRequest(server.port(), http::verb::get, "/db/users.json?orderBy=%22totalwin%22&limitToLast=10", "",
                              bearer(token));
  ASSERT_EQ(top.status, 200u) << top.body;
  EXPECT_EQ(keysInOrder(top.body), expectedTopTen());
  HttpReply one = httpRequest(server.port(), http::verb::get, "/db/users.json?orderBy=%22totalwin%22&equalTo=3", "",
                              bearer(token));
  // Total 3 was given to i = 3, whose key is p5 (21 % 16 = 5).
  EXPECT_EQ(keysInOrder(one.body), std::vector<std::string>{"p5"});
}

// Reads one server-sent event ("event: x\ndata: y\n\n") from a raw socket.
std::optional<std::pair<std::string, Json>> readEvent(net::ip::tcp::socket& socket, std::string& buffer) {
  // A read may bring half an event or several at once. What follows the first complete event stays
  // in the buffer, so calls on one socket must share the same buffer. The result is empty when the
  // block has another shape or the read fails, which includes the end of the stream.
  for (;;) {
    if (auto end = buffer.find("\n\n"); end != std::string::npos) {
      std::string block = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      const auto nl = block.find('\n');
      if (block.rfind("event: ", 0) != 0 || nl == std::string::npos) return std::nullopt;
      // "event: " is 7 characters, and so is the newline plus "data: ". For "event: put\ndata: {}"
      // the newline is at 10, so the name is the 3 characters from 7 and the JSON starts at 17.
      return std::make_pair(block.substr(7, nl - 7), Json::parse(block.substr(nl + 7)));
    }
    char chunk[4096];
    beast::error_code ec;
    const std::size_t n = socket.read_some(net::buffer(chunk), ec);
    if (ec) return std::nullopt;
    buffer.append(chunk, n);
  }
}

TEST(RestTest, AnEventStreamSendsTheValueThenItsChanges) {
  // The short keep-alive interval lets one show up within the few events that this test reads.
  TestServer server([](ServerSettings& s) { s.keepAliveIntervalMs = 150; });
  Json account = httpRequest(server.port(), http::verb::post, "/auth/signUp",
                             R"({"email": "stream@example.com", "password": "secret1"})")
                     .json();
  const std::string uid = account["uid"], token = account["token"];
  // Written before the stream opens, so 10 belongs to the first event and only the later 300
  // counts as a change.
  httpRequest(server.port(), http::verb::put, "/db/users/" + uid + "/coin.json", "10", bearer(token));

  net::io_context io;
  net::ip::tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), server.port()});
  timeval tv{10, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  // The Accept header is what asks for a stream; the same address without it answers once with the
  // record.
  const std::string request = "GET /db/users/" + uid + ".json HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
                              "Authorization: Bearer " + token + "\r\n\r\n";
  net::write(socket, net::buffer(request));
  std::string buffer;
  while (buffer.find("\r\n\r\n") == std::string::npos) {
    char chunk[1024];
    beast::error_code ec;
    const std::size_t n = socket.read_some(net::buffer(chunk), ec);
    ASSERT_FALSE(ec) << ec.message();
    buffer.append(chunk, n);
  }
  const std::string head = buffer.substr(0, buffer.find("\r\n\r\n"));
  // The last read may have gone past the headers into the first event. Only the head and its
  // 4-character blank line are removed, so those bytes are left for readEvent.
  buffer.erase(0, head.size() + 4);
  EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
  EXPECT_NE(head.find("Content-Type: text/event-stream"), std::string::npos);

  auto first = readEvent(socket, buffer);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first, "put");
  EXPECT_EQ(first->second["path"], "/");
  EXPECT_EQ(first->second["data"]["coin"], 10);

  httpRequest(server.port(), http::verb::put, "/db/users/" + uid + "/coin.json", "300", bearer(token));
  bool sawPatch = false, sawKeepAlive = false;
  // The change and a keep-alive can arrive in either order, so both are looked for among up to 20
  // events. Patches without coin are passed over, and the checks after the loop report whichever
  // was not seen.
  for (int i = 0; i < 20 && !(sawPatch && sawKeepAlive); ++i) {
    auto e = readEvent(socket, buffer);
    ASSERT_TRUE(e);
    if (e->first == "keep-alive") sawKeepAlive = true;
    if (e->first == "patch" && e->second["data"].contains("coin")) {
      EXPECT_EQ(e->second["path"], "/");
      EXPECT_EQ(e->second["data"]["coin"], 300);
      sawPatch = true;
    }
  }
  EXPECT_TRUE(sawPatch);
  EXPECT_TRUE(sawKeepAlive);
}

TEST(RestTest, HealthAndMetrics) {
  TestServer server;
  HttpReply health = httpRequest(server.port(), http::verb::get, "/healthz");
  EXPECT_EQ(health.status, 200u) << health.body;
  WsClient link(server.port());
  // call returns once the reply is in, so the listener is registered before the metrics are
  // fetched.
  link.call({{"op", "db.listen"}, {"listener", 1}, {"path", "/OnlineUsers"}});
  const std::string metrics = httpRequest(server.port(), http::verb::get, "/metrics").body;
  // The newline closing a sample keeps "1" from also matching 10 or 12. The +Inf bucket ends in a
  // space instead, because its count is not fixed. One connection is expected with one link open,
  // so the request that fetches the metrics must not count itself.
  for (const char* line : {"zorvana_connections 1\n", "zorvana_listeners 1\n", "zorvana_contest_closes_total 0\n",
                           "# TYPE zorvana_request_duration_seconds histogram\n",
                           "zorvana_request_duration_seconds_bucket{le=\"+Inf\"} "})
    EXPECT_NE(metrics.find(line), std::string::npos) << line << "\n" << metrics;
  EXPECT_EQ(metrics.find("zorvana_requests_total 0\n"), std::string::npos) << "requests were counted";
}

// A server that starts after a contest day ended without a host closes it, and counts it.
TEST(RestTest, AContestCloseThatFellDueIsDoneAndCounted) {
  TestServer server([](ServerSettings& s) {
    {
      backend::core::ServiceOptions o;
      o.dataDir = s.backendDir;
      o.passwordCost = backend::core::PasswordCost::minimum();
      // Opening the service creates the database that is edited below. The inner braces close it
      // first, so the edit works on a file the service no longer holds.
      backend::core::Service service(o);
      service.operatorWrite("/users/champion/hexa", 500);
    }
    // As if the last close was two days ago.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((s.backendDir / "backend.sqlite3").c_str(), &db), SQLITE_OK);
    // 172800000 is two days in milliseconds (2 * 86400000). sqlite3_exec also succeeds when no row
    // matches, so it is the count of 2 closes further down that shows the update took hold.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = value - 172800000 WHERE key = 'contest_closed_through'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  });
  // Two contest days went by unclosed: each is closed under its own date, the scores with the first.
  const std::string metrics = httpRequest(server.port(), http::verb::get, "/metrics").body;
  EXPECT_NE(metrics.find("zorvana_contest_closes_total 2\n"), std::string::npos) << metrics;
  const std::string token = httpRequest(server.port(), http::verb::post, "/auth/signUp",
                                        R"({"email": "late@example.com", "password": "secret1"})")
                                .json()["token"];
  // Two days were closed but only one win is given: the first close used up the score, so the
  // second found nobody to reward.
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/db/users/champion/totalwin.json", "", bearer(token)).body, "1");
}

// The close at 18:00 UTC on the server's own clock is counted as it is carried out.
TEST(RestTest, AContestCloseOnTheServersClockIsCounted) {
  constexpr std::int64_t kBeforeClose = 1798135198000;  // 2026-12-24 17:59:58 UTC
  // The server reads the clock on its own threads while the test moves it, hence the atomic. The
  // lambda holds a share of the pointer, so the value lives as long as the server's settings do.
  auto now = std::make_shared<std::atomic<std::int64_t>>(kBeforeClose);
  TestServer server([now](ServerSettings& s) { s.clock = [now] { return now->load(); }; });
  WsClient device(server.port());
  const std::string uid = device.signUp("winner@example.com");
  device.call({{"op", "db.set"}, {"path", "/users/" + uid + "/hexa"}, {"value", 50}});
  const Json record = {{"op", "db.get"}, {"path", "/users/" + uid}};
  device.call(record);  // kept, so the close's writes must reach the kept read too
  // Returns the whole metrics text, not a number; callers search it for the counter's line.
  const auto closes = [&] { return httpRequest(server.port(), http::verb::get, "/metrics").body; };
  EXPECT_NE(closes().find("zorvana_contest_closes_total 0\n"), std::string::npos) << closes();

  *now = kBeforeClose + 3000;
  // The clock has just moved from 17:59:58 to 18:00:01, past the close. The server acts on that in
  // its own time, so the counter is polled.
  ASSERT_TRUE(eventually([&] { return closes().find("zorvana_contest_closes_total 1\n") != std::string::npos; }))
      << closes();
  const Json after = device.call(record)["value"]["value"];
  EXPECT_EQ(after.value("totalwin", 0), 1) << after.dump();
  EXPECT_FALSE(after.contains("hexa")) << "the close clears the day's scores";
  *now = kBeforeClose + 60000;  // later the same evening: nothing more to close
  // Something that must not happen cannot be waited for, so the server gets a moment in which a
  // second close would show up in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(closes().find("zorvana_contest_closes_total 1\n"), std::string::npos) << closes();
}

// A tool's request with a player's token is not the player being there: REST reads, writes and
// streams leave the online count, isOnline and the last-seen and total times as they were, while
// the player's device keeps its presence upkeep.
TEST(RestTest, RestCallsLeaveThePlayersPresenceAlone) {
  TestServer server;
  WsClient watcher(server.port());
  const std::string watcherUid = watcher.signUp("watcher@example.com");
  // Gives the online count a known start of 1, so a REST call counted as presence would show as 2.
  watcher.call({{"op", "db.set"}, {"path", "/users/" + watcherUid + "/isOnline"}, {"value", 1}});
  const Json account = httpRequest(server.port(), http::verb::post, "/auth/signUp",
                                   R"({"email": "tool@example.com", "password": "secret1"})")
                           .json();
  const std::string uid = account["uid"], token = account["token"], record = "/db/users/" + uid;
  // Both readers go over the watcher's link, so looking at the state adds no REST call of its own
  // to what is being tested.
  const auto onlineUsers = [&] { return watcher.call({{"op", "db.get"}, {"path", "/OnlineUsers"}})["value"]["value"]; };
  const auto stored = [&] { return watcher.call({{"op", "db.get"}, {"path", "/users/" + uid}})["value"]["value"]; };
  // One write, one read and one merge with the player's token. It is run before the player's
  // device connects, while it is online, and after it has left.
  const auto restCalls = [&] {
    EXPECT_EQ(httpRequest(server.port(), http::verb::put, record + "/coin.json", "5", bearer(token)).status, 200u);
    EXPECT_EQ(httpRequest(server.port(), http::verb::get, record + ".json", "", bearer(token)).status, 200u);
    EXPECT_EQ(httpRequest(server.port(), http::verb::patch, record + ".json", R"({"hexa": 3})", bearer(token)).status, 200u);
  };

  restCalls();
  EXPECT_EQ(onlineUsers(), 1) << "only the watcher's device";
  Json quiet = stored();
  EXPECT_FALSE(quiet.contains("songorulme")) << quiet.dump();
  EXPECT_FALSE(quiet.contains("Totaltime")) << quiet.dump();
  EXPECT_FALSE(quiet.contains("isOnline")) << quiet.dump();

  // The player's device comes: online while it is there, seen when it goes, as before.
  auto device = std::make_unique<WsClient>(server.port());
  // The device resumes with the very token that the REST calls use, so the account is the same and
  // only the kind of connection differs.
  ASSERT_TRUE(device->call({{"op", "auth.resume"}, {"token", token}})["ok"].get<bool>());
  device->call({{"op", "db.set"}, {"path", "/users/" + uid + "/isOnline"}, {"value", 1}});
  device->call({{"op", "db.onDisconnect"}, {"path", "/users/" + uid + "/isOnline"}, {"value", nullptr}});
  EXPECT_EQ(onlineUsers(), 2);
  restCalls();
  EXPECT_EQ(onlineUsers(), 2);
  EXPECT_EQ(stored().value("isOnline", 0), 1) << "a REST call ending is not the device going";
  // Destroying the client ends its connection. The server notices that by itself, so the count is
  // polled until it is back to the watcher alone.
  device.reset();
  ASSERT_TRUE(eventually([&] { return onlineUsers() == 1; }));
  // Taken once the count has dropped, as the reference for the device's last visit. The final
  // checks compare against it.
  const Json seen = stored();
  ASSERT_TRUE(seen.contains("songorulme")) << seen.dump();
  EXPECT_FALSE(seen.contains("isOnline"));

  // Later tool calls, a stream among them, leave the device's last visit as it was.
  restCalls();
  net::io_context io;
  net::ip::tcp::socket stream(io);
  stream.connect({net::ip::make_address("127.0.0.1"), server.port()});
  const std::string open = "GET " + record + ".json HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
                           "Authorization: Bearer " + token + "\r\n\r\n";
  net::write(stream, net::buffer(open));
  char head[256];
  // Waiting for the first bytes makes sure the server has taken up the stream; after the write
  // alone, the request might still be unread when the count is checked.
  EXPECT_GT(stream.read_some(net::buffer(head)), 0u);
  EXPECT_EQ(onlineUsers(), 1);
  stream.close();
  // Leaves the server time to handle the stream's end, since a wrong last-seen update would be
  // written then.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Json later = stored();
  EXPECT_EQ(later["songorulme"], seen["songorulme"]);
  EXPECT_EQ(later["Totaltime"], seen["Totaltime"]);
  EXPECT_EQ(onlineUsers(), 1);
}

// The steps of server/README.md with the real curl.
TEST(RestTest, CurlSignUpSignInTopTenAndAStream) {
  const std::string curl = "/usr/bin/curl";
  if (!std::filesystem::exists(curl)) GTEST_SKIP() << "curl is not installed";
  TestServer server([](ServerSettings& s) { seedPlayers(s.backendDir); });
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string credentials = R"({"email": "curl@example.com", "password": "secret1"})";

  Json up = Json::parse(runToEnd({curl, "-s", "-X", "POST", "-d", credentials, base + "/auth/signUp"}));
  ASSERT_TRUE(up.contains("uid")) << up.dump();
  Json in = Json::parse(runToEnd({curl, "-s", "-X", "POST", "-d", credentials, base + "/auth/signIn"}));
  const std::string token = in.at("token"), uid = in.at("uid");
  EXPECT_EQ(uid, up["uid"]);

  // -G moves the encoded pairs into the query string of a GET, so the quotes around totalwin can
  // be typed plainly and curl escapes them.
  const std::string top = runToEnd({curl, "-s", "-G", "-H", "Authorization: Bearer " + token, "--data-urlencode",
                                    "orderBy=\"totalwin\"", "--data-urlencode", "limitToLast=10", base + "/db/users.json"});
  EXPECT_EQ(keysInOrder(top), expectedTopTen()) << top;

  // -N turns off curl's output buffering, so events reach the test as they arrive. This curl keeps
  // running beside the test, while runToEnd returns only when its command has finished.
  ChildProcess stream({curl, "-s", "-N", "-H", "Accept: text/event-stream", "-H", "Authorization: Bearer " + token,
                       base + "/db/users/" + uid + ".json"});
  // The first event has to be seen before the write below. Otherwise 77 could already be part of
  // the initial value and no change would be tested.
  ASSERT_TRUE(stream.waitFor("event: put"));
  runToEnd({curl, "-s", "-X", "PUT", "-H", "Authorization: Bearer " + token, "-d", "77", base + "/db/users/" + uid + "/coin.json"});
  auto change = stream.waitFor("\"coin\":77");
  ASSERT_TRUE(change) << "the change did not arrive on the stream";
  // The match has to be on a data line of the stream, with the JSON following the prefix directly.
  EXPECT_EQ(change->rfind("data: ", 0), 0u) << *change;
}

}  // namespace
}  // namespace zv::server::testing
