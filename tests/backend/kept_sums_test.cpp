// The sums the backend keeps in records (coin credits, total time, contest wins) read stored
// numeric text as its number and stop at their largest value instead of wrapping.
#include <gtest/gtest.h>

#include <limits>

#include "tests/backend/service_fixture.h"

namespace zv::backend::core {
namespace {

constexpr std::int64_t kInt32Top = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Top = std::numeric_limits<std::int64_t>::max();

struct CreditCase {
  // Any JSON value, since the operator's write can leave text, null or a huge number where a
  // balance belongs.
  Json storedBalance;
  std::int64_t afterPromo;     // a promo code worth 100
  std::int64_t afterReferral;  // the referral credit of 250
};
// GoogleTest finds this by argument lookup and uses it to print the parameter, so a failing case
// names its stored balance.
void PrintTo(const CreditCase& c, std::ostream* os) { *os << "stored " << c.storedBalance.dump(); }

class CoinCreditTest : public ServiceFixture, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CoinCreditTest, APromoCreditAddsToTheStoredBalance) {
  service->addPromoCode("SPRING24", 100);
  std::string uid = signUp("promo@example.com");
  service->operatorWrite("/users/" + uid + "/coin", GetParam().storedBalance);
  // Writing the code to the player's own record is what triggers the credit; the test never adds
  // the coins itself.
  ASSERT_EQ(faultOf({{"op", "db.set"}, {"path", "/users/" + uid + "/promocode"}, {"value", "SPRING24"}}), "(ok)");
  EXPECT_EQ(service->operatorRead("/users/" + uid + "/coin"), Json(GetParam().afterPromo));
}

TEST_P(CoinCreditTest, AReferralCreditAddsToTheStoredBalance) {
  std::string referrer = signUp("referrer@example.com");
  service->operatorWrite("/users/" + referrer + "/nickname", "boss");  // a referrer needs a record
  service->operatorWrite("/users/" + referrer + "/coin", GetParam().storedBalance);
  std::string newcomer = signUp("newcomer@example.com");
  set("/users/" + newcomer + "/nickname", "newbie");
  // The newcomer writes the reference, but the credit lands on the referrer's balance, which is
  // the one read back.
  ASSERT_EQ(faultOf({{"op", "db.set"}, {"path", "/users/" + newcomer + "/reference"}, {"value", referrer}}), "(ok)");
  EXPECT_EQ(service->operatorRead("/users/" + referrer + "/coin"), Json(GetParam().afterReferral));
}

// Text is cut to its whole part, so "12.9" counts as 12 and gives 112 and 262. Text without a
// number and null count as 0. 2147483000 + 250 still fits in 32 bits, while 2147483600 + 100 would
// pass 2147483647 and stops there. Balances already above that limit come down to it.
INSTANTIATE_TEST_SUITE_P(Balances, CoinCreditTest,
                         ::testing::Values(CreditCase{Json(500), 600, 750}, CreditCase{Json("500"), 600, 750},
                                           CreditCase{Json("12.9"), 112, 262}, CreditCase{Json("coins"), 100, 250},
                                           CreditCase{Json(nullptr), 100, 250},
                                           CreditCase{Json(2147483000), 2147483100, 2147483250},
                                           CreditCase{Json(2147483600), kInt32Top, kInt32Top},
                                           CreditCase{Json(kInt64Top), kInt32Top, kInt32Top},
                                           CreditCase{Json(1e300), kInt32Top, kInt32Top}));

class KeptSumsTest : public ServiceFixture {};

TEST_F(KeptSumsTest, TotalTimeStopsAtItsLargestValue) {
  // The second value leaves room for 10 more, so the 60000 added below must stop at the limit. The
  // third is the same limit as text, and 1e30 is a double far beyond the 64-bit range.
  for (Json stored : {Json(kInt64Top), Json(kInt64Top - 10), Json(std::to_string(kInt64Top)), Json(1e30)}) {
    SCOPED_TRACE(stored.dump());
    // The clock moves on by 60000 in each round, which keeps the addresses distinct.
    std::string uid = signUp("time" + std::to_string(now) + "@example.com");
    service->operatorWrite("/users/" + uid + "/Totaltime", stored);
    now += 60000;
    // Closing the session is what adds the elapsed time to the record.
    service->closeSession(kSession);
    EXPECT_EQ(service->operatorRead("/users/" + uid + "/Totaltime"), Json(kInt64Top));
    // Opened again so that the next round can sign up on it.
    service->openSession(kSession, [](Json) {});
  }
}

TEST_F(KeptSumsTest, TotalTimeAddsToStoredNumericText) {
  std::string uid = signUp("text@example.com");
  service->operatorWrite("/users/" + uid + "/Totaltime", "1000");
  // 59000 on top of the stored "1000" gives 60000. Text read as 0 would leave 59000.
  now += 59000;
  service->closeSession(kSession);
  EXPECT_EQ(service->operatorRead("/users/" + uid + "/Totaltime"), Json(60000));
}

TEST_F(KeptSumsTest, ContestWinsStopAtTheLargest32BitCount) {
  // Each player is alone in a different game, so one close gives both a win: one count is already
  // at the limit and stays, the other goes from the text "41" to the number 42.
  service->operatorWrite("/users", Json{{"top", {{"hexa", 10}, {"totalwin", kInt32Top}}},
                                        {"text", {{"720", 3}, {"totalwin", "41"}}}});
  service->closeContestNow();
  EXPECT_EQ(service->operatorRead("/users/top/totalwin"), Json(kInt32Top));
  EXPECT_EQ(service->operatorRead("/users/text/totalwin"), Json(42));
}

}  // namespace
}  // namespace zv::backend::core
