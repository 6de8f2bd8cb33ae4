// The console's doors, through the real server: every way in that is not a signed-in operator's
// own page is refused, and nothing it asked for is done.
#include <gtest/gtest.h>

#include <thread>

#include "tests/console/console_fixture.h"
#include "tests/support/test_certificate.h"

namespace zv::server::testing {
namespace {

// The target of many of the doors below. A request that got through would leave a trace, as the
// player's coin would then appear in the record.
constexpr const char* kAdjust = "/console/api/coins.adjust";
// The review's decisions; refused at the door, whatever the body (a held item is tried in
// console_review_test.cpp).
constexpr const char* kDecideScore = "/console/api/score.decide";
constexpr const char* kDecideCoins = "/console/api/coins.decide";

std::string cookie(const std::string& token) { return "zv_console=" + token; }

// One request that has to be refused, and the status it is refused with. The headers are only
// those that make the case; the loop adds the content type and the body. The rows expect 401 where
// no operator's session comes as the cookie, and 403 where the CSRF token or the origin is wrong,
// which includes a sign-in from another site.
struct Door {
  const char* name;
  http::verb method;
  std::string target;
  std::map<std::string, std::string> headers;
  unsigned status;
};

// Each test starts on a fresh server with one operator signed in to the console and one player who
// has a nickname but no coins. The operator has to be added before the sign-in, which needs the
// account.
class ConsoleSecurity : public ::testing::Test {
 protected:
  void SetUp() override {
    addOperator(server_);
    WsClient device(server_.port());
    uid_ = device.signUp("player@example.com");
    // The token serves two ends: record() reads the player's data with it, and the doors offer it
    // where an operator's session is wanted.
    playerToken_ = device.call({{"op", "auth.signIn"}, {"email", "player@example.com"}, {"password", "secret1"}})["value"]["token"];
    // Coin is left unset on purpose, so that its mere presence later shows that an adjustment went
    // through.
    ASSERT_TRUE(device.call({{"op", "db.set"}, {"path", "/users/" + uid_ + "/nickname"}, {"value", "Ayla"}})["ok"]);
    signIn_ = consoleSignIn(server_.port());
    ASSERT_EQ(signIn_.status, 200u);
  }

  // A complete, valid adjustment, so a refusal cannot be put down to the body.
  std::string adjustBody() const { return Json{{"uid", uid_}, {"delta", 40}, {"reason", "make good a lost prize"}}.dump(); }

  // Reads the player's record as the player, over a new link each time. The reply's value is
  // itself an object that holds the data under value, hence the two steps.
  Json record() {
    WsClient reader(server_.port());
    reader.call({{"op", "auth.resume"}, {"token", playerToken_}});
    return reader.call({{"op", "db.get"}, {"path", "/users/" + uid_}})["value"]["value"];
  }

  TestServer server_;
  std::string uid_, playerToken_;
  ConsoleSignIn signIn_;
};

TEST_F(ConsoleSecurity, TheSessionCookieIsHttpOnlyStrictScopedAndExpires) {
  const std::string& c = signIn_.setCookie;
  EXPECT_NE(c.find("; HttpOnly"), std::string::npos) << c;
  EXPECT_NE(c.find("; SameSite=Strict"), std::string::npos) << c;
  EXPECT_NE(c.find("; Path=/console"), std::string::npos) << c;
  EXPECT_NE(c.find("; Max-Age="), std::string::npos) << c;
  EXPECT_EQ(c.find("; Secure"), std::string::npos) << "a cleartext server's cookie could never come back: " << c;
  // Even at four bits a character, as in hex, 40 characters would carry 160 bits.
  EXPECT_GE(signIn_.token.size(), 40u);  // well over 128 random bits
  HttpReply page = httpRequest(server_.port(), http::verb::get, "/console/");
  EXPECT_EQ(page.status, 200u);
  EXPECT_NE(page.headers["Content-Security-Policy"].find("script-src 'self'"), std::string::npos);
  // An empty policy would pass this check too; the one above, which needs script-src 'self', rules
  // that out.
  EXPECT_EQ(page.headers["Content-Security-Policy"].find("unsafe-inline"), std::string::npos);
}

TEST_F(ConsoleSecurity, EveryDoorButTheOperatorsOwnPageIsRefused) {
  const std::string good = cookie(signIn_.token);
  const std::string csrf = signIn_.csrf;
  // The rows keep the other parts valid where they can, so the status tells which check refused: a
  // good cookie with no CSRF token gives 403, a good CSRF token with no cookie gives 401.
  const std::vector<Door> doors = {
      {"no cookie", http::verb::post, kAdjust, {{"X-CSRF-Token", csrf}}, 401},
      {"no cookie, reading", http::verb::get, "/console/api/session", {}, 401},
      {"no cookie, a live page", http::verb::get, "/console/api/stream/today", {}, 401},
      {"a made-up cookie", http::verb::post, kAdjust, {{"Cookie", cookie("forged0123456789")}, {"X-CSRF-Token", csrf}}, 401},
      {"a player's token as the cookie", http::verb::post, kAdjust,
       {{"Cookie", cookie(playerToken_)}, {"X-CSRF-Token", csrf}}, 401},
      {"a player's token as a bearer", http::verb::get, "/console/api/session",
       {{"Authorization", "Bearer " + playerToken_}}, 401},
      {"no CSRF token", http::verb::post, kAdjust, {{"Cookie", good}}, 403},
      {"another session's CSRF token", http::verb::post, kAdjust,
       {{"Cookie", good}, {"X-CSRF-Token", std::string(csrf.size(), '0')}}, 403},
      {"a cross-site POST (Origin)", http::verb::post, kAdjust,
       {{"Cookie", good}, {"X-CSRF-Token", csrf}, {"Origin", "https://evil.example"}}, 403},
      {"a cross-site POST (Sec-Fetch-Site)", http::verb::post, kAdjust,
       {{"Cookie", good}, {"X-CSRF-Token", csrf}, {"Sec-Fetch-Site", "cross-site"}}, 403},
      {"a cross-site sign-in", http::verb::post, "/console/login", {{"Origin", "https://evil.example"}}, 403},
      {"the operator's session as a player", http::verb::get, "/db/users/" + uid_ + ".json",
       {{"Authorization", "Bearer " + signIn_.token}}, 401},
      {"a review decision with no cookie", http::verb::post, kDecideScore, {{"X-CSRF-Token", csrf}}, 401},
      {"a review decision by a player's token", http::verb::post, kDecideCoins,
       {{"Authorization", "Bearer " + playerToken_}, {"X-CSRF-Token", csrf}}, 401},
      {"a review decision without the CSRF token", http::verb::post, kDecideScore, {{"Cookie", good}}, 403},
      {"a cross-site review decision", http::verb::post, kDecideCoins,
       {{"Cookie", good}, {"X-CSRF-Token", csrf}, {"Sec-Fetch-Site", "cross-site"}}, 403},
      {"no cookie, the review page", http::verb::get, "/console/api/stream/review", {}, 401},
  };
  for (const Door& d : doors) {
    std::map<std::string, std::string> headers = d.headers;
    headers["Content-Type"] = "application/json";
    // The sign-in row gets the right password, which leaves its foreign Origin as the reason for
    // the 403.
    const std::string body = d.target == "/console/login" ? Json{{"email", kOperatorEmail}, {"password", kOperatorPassword}}.dump()
                                                          : adjustBody();
    HttpReply reply = httpRequest(server_.port(), d.method, d.target, d.method == http::verb::post ? body : "", headers);
    EXPECT_EQ(reply.status, d.status) << d.name << ": " << reply.body;
  }
  // Checked once, after all the doors: a single adjustment let through by any of them would have
  // created the coin.
  EXPECT_FALSE(record().contains("coin")) << "a refused request changed the balance";

  // The operator's own page, for contrast: the same request with every part in place.
  HttpReply ok = httpRequest(server_.port(), http::verb::post, kAdjust, adjustBody(),
                             {{"Cookie", good}, {"X-CSRF-Token", csrf}, {"Content-Type", "application/json"},
                              {"Origin", "http://127.0.0.1"}, {"Sec-Fetch-Site", "same-origin"}});
  ASSERT_EQ(ok.status, 200u) << ok.body;
  // Exactly one adjustment of 40 on an unset balance; 80 would mean that a refused one had been
  // applied as well.
  EXPECT_EQ(record()["coin"], 40);
}

TEST_F(ConsoleSecurity, SignedOutSessionsAndRemovedOperatorsNoLongerOpenTheConsole) {
  const std::string good = cookie(signIn_.token);
  HttpReply out = httpRequest(server_.port(), http::verb::post, "/console/logout", "{}",
                              {{"Cookie", good}, {"X-CSRF-Token", signIn_.csrf}});
  ASSERT_EQ(out.status, 200u) << out.body;
  // Max-Age=0 makes a browser drop the cookie. The request below sends the old one all the same,
  // so its 401 shows that the session ended on the server too.
  EXPECT_NE(out.headers["Set-Cookie"].find("Max-Age=0"), std::string::npos);
  EXPECT_EQ(httpRequest(server_.port(), http::verb::get, "/console/api/session", "", {{"Cookie", good}}).status, 401u);

  // A new session is needed here: the first is already dead, and its 401 would say nothing about
  // the operator's removal.
  ConsoleSignIn again = consoleSignIn(server_.port());
  ASSERT_EQ(again.status, 200u);
  {
    backend::core::ServiceOptions options;
    options.dataDir = server_.dir() / "backend";
    // The removal goes through a second Service on the running server's data folder. The next
    // request must already be refused, with no waiting or retrying.
    backend::core::Service service(options);
    ASSERT_TRUE(service.removeOperator(kOperatorEmail, "test"));
  }
  EXPECT_EQ(httpRequest(server_.port(), http::verb::get, "/console/api/session", "", {{"Cookie", cookie(again.token)}}).status,
            401u);
}

TEST_F(ConsoleSecurity, SignInsAreLimitedAsPlayersAre) {
  // Ten wrong passwords are each answered with 401. The eleventh attempt has the right password
  // and still gets 429, so a correct password does not lift the block.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(consoleSignIn(server_.port(), kOperatorEmail, "wrong-password").status, 401u);
  HttpReply blocked = httpRequest(server_.port(), http::verb::post, "/console/login",
                                  Json{{"email", kOperatorEmail}, {"password", kOperatorPassword}}.dump());
  EXPECT_EQ(blocked.status, 429u);
  EXPECT_EQ(blocked.json().value("error", ""), "Too many attempts. Try again later.");
}

TEST(ConsoleOverTls, TheSessionCookieIsSecure) {
  if (!zv::testing::opensslInstalled()) GTEST_SKIP() << "openssl is not installed";
  // Declared before the server and so destroyed after it, which keeps the folder there while the
  // server uses the certificate and key.
  zv::testing::TempDir keys;
  const std::string cert = (keys.path() / "cert.pem").string(), key = (keys.path() / "key.pem").string();
  ASSERT_TRUE(zv::testing::makeTestCertificate(cert, key));
  TestServer server([&](ServerSettings& s) {
    s.plain = false;
    s.tlsCert = cert;
    s.tlsKey = key;
  });
  addOperator(server);

  http::request<http::string_body> req{http::verb::post, "/console/login", 11};
  req.body() = Json{{"email", kOperatorEmail}, {"password", kOperatorPassword}}.dump();
  const auto res = httpsRequest(server.port(), cert, std::move(req));
  ASSERT_EQ(res.result_int(), 200u) << res.body();
  const std::string setCookie(res[http::field::set_cookie]);
  EXPECT_NE(setCookie.find("; Secure"), std::string::npos) << setCookie;
  EXPECT_NE(setCookie.find("; HttpOnly"), std::string::npos) << setCookie;
}

TEST(ConsoleSessionExpiry, AnExpiredCookieIsRefused) {
  TestServer server([](ServerSettings& s) { s.consoleSessionMs = 1000; });
  addOperator(server);
  ConsoleSignIn signIn = consoleSignIn(server.port());
  ASSERT_EQ(signIn.status, 200u);
  // The setting is in milliseconds and the cookie in seconds, so 1000 becomes 1. The semicolon
  // matters: without it, an unconverted Max-Age=1000 would match as well.
  EXPECT_NE(signIn.setCookie.find("Max-Age=1;"), std::string::npos) << signIn.setCookie;
  // 200 ms past the session's end. The test sends the cookie regardless of its age, so the refusal
  // has to come from the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/console/api/session", "", {{"Cookie", cookie(signIn.token)}}).status,
            401u);
  EXPECT_EQ(httpRequest(server.port(), http::verb::post, kAdjust, "{}",
                        {{"Cookie", cookie(signIn.token)}, {"X-CSRF-Token", signIn.csrf}})
                .status,
            401u);
}

}  // namespace
}  // namespace zv::server::testing
