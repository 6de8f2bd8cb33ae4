// The server's rules that need no network: the sign-in window passing, the events a stream of
// changes becomes, and the addresses the REST surface reads.
#include <gtest/gtest.h>

#include "server/attempt_limiter.h"
#include "server/rest_api.h"

namespace zv::server {
namespace {

// Limit 3, window 60 s. The test passes every time in itself, so nothing has to sleep.
TEST(AttemptLimiterTest, HoldsAfterTheLimitUntilTheOldestFailureLeavesTheWindow) {
  AttemptLimiter limiter(3, std::chrono::milliseconds(60000));
  const auto t0 = AttemptLimiter::Clock::time_point{} + std::chrono::hours(1);
  limiter.recordFailure("a", t0);
  limiter.recordFailure("a", t0 + std::chrono::seconds(10));
  EXPECT_FALSE(limiter.blocked("a", t0 + std::chrono::seconds(20)));
  limiter.recordFailure("a", t0 + std::chrono::seconds(20));
  // At 59 s the failures of 0, 10 and 20 s are all inside the window, and three reach the limit.
  EXPECT_TRUE(limiter.blocked("a", t0 + std::chrono::seconds(59)));
  EXPECT_FALSE(limiter.blocked("b", t0 + std::chrono::seconds(59))) << "keys are counted apart";
  // The failure at t0 is now exactly 60 s old. That edge counts as outside, which leaves two.
  EXPECT_FALSE(limiter.blocked("a", t0 + std::chrono::seconds(60))) << "the first failure has left the window";
  EXPECT_EQ(accountKey("Some@Example.COM"), accountKey("some@example.com"));
}

// The encoder remembers the last value it was given, so the order of these calls matters.
TEST(EventStreamEncoderTest, FirstAPutThenPatchesOfWhatChanged) {
  EventStreamEncoder encoder(false);
  using Json = nlohmann::json;
  EXPECT_EQ(encoder.next({{"value", {{"coin", 1}, {"hexa", 2}}}}),
            "event: put\ndata: {\"path\":\"/\",\"data\":{\"coin\":1,\"hexa\":2}}\n\n");
  EXPECT_EQ(encoder.next({{"value", {{"coin", 1}, {"hexa", 2}}}}), "") << "nothing changed";
  EXPECT_EQ(encoder.next({{"value", {{"coin", 5}, {"where", 3}}}}),
            "event: patch\ndata: {\"path\":\"/\",\"data\":{\"coin\":5,\"where\":3,\"hexa\":null}}\n\n")
      << "changed and new members, and the removed one as null";
  // A value that turns from an object into null goes out as a put of the whole, not as a patch.
  EXPECT_EQ(encoder.next({{"value", nullptr}}), "event: put\ndata: {\"path\":\"/\",\"data\":null}\n\n");

  EventStreamEncoder query(true);
  // This result is ignored; the call only gives the encoder a first state, with b ahead of a.
  query.next({{"children", Json::array({Json::array({"b", 1}), Json::array({"a", 2})})}});
  EXPECT_EQ(query.next({{"children", Json::array({Json::array({"a", 2}), Json::array({"b", 3})})}}),
            "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":2,\"b\":3}}\n\n")
      << "a query's order matters, so it goes out whole and in order";
}

TEST(RestAddressTest, TargetsReadAsPathAndQuery) {
  // After percent-decoding, query values read as JSON: %22totalwin%22 is a string, 10 a number,
  // true a boolean. The .json ending is not part of the path.
  auto t = std::get<DbTarget>(parseDbTarget("/db/users/a%20b.json?orderBy=%22totalwin%22&limitToLast=10&equalTo=true"));
  EXPECT_EQ(t.path, "/users/a b");
  EXPECT_EQ(t.query, (nlohmann::json{{"orderByChild", "totalwin"}, {"limitToLast", 10}, {"equalTo", true}}));
  EXPECT_EQ(std::get<DbTarget>(parseDbTarget("/db/.json")).path, "/");
  // In the query a plus sign stands for a space.
  EXPECT_EQ(std::get<DbTarget>(parseDbTarget("/db/users.json?orderBy=\"a+b\"")).query["orderByChild"], "a b");
  // zz are not hex digits, and %4 is one digit short.
  EXPECT_EQ(percentDecode("%zz%4", false), "%zz%4") << "broken escapes pass through as they are";
  EXPECT_FALSE(bearerToken("Basic abc"));
  EXPECT_EQ(bearerToken("Bearer abc"), "abc");
}

}  // namespace
}  // namespace zv::server
