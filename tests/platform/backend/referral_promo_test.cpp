/*
 * Checks the two writes to a player's own record that make the backend credit coins: naming a
 * referrer in reference and entering a code in promocode. The clients make these writes under the
 * access rules, and the effects are read back from the backend or heard by a listener. The coins
 * are added to the balance that is already there.
 */
#include <gtest/gtest.h>

#include "tests/platform/backend/backend_fixture.h"

namespace zv::testing {
namespace {

class ReferralPromoTest : public BackendFixture {};

TEST_F(ReferralPromoTest, AReferralCountsForTheReferrerAndCreditsCoins) {
  Client& boss = connect();
  std::string bossId = signUpWithRecord(boss, "boss@example.com", "boss");
  // The balance is set before the listener is attached, so the first value heard is a known 40.
  ASSERT_TRUE(await(boss.database().reference("/users/" + bossId + "/coin").set(40)).isCompleted());
  std::vector<std::int64_t> coins;
  auto wallet = boss.database().reference("/users/" + bossId + "/coin").listen([&](const Snapshot& s) {
    coins.push_back(s.valueInt());
  });

  for (const char* email : {"one@example.com", "two@example.com"}) {
    Client& newcomer = connect();
    std::string id = signUpWithRecord(newcomer, email, "newbie");
    ASSERT_TRUE(await(newcomer.database().reference("/users/" + id + "/reference").set(bossId)).isCompleted());
  }
  // The check for an empty list comes first because back() needs an element. The expected balance
  // is 40 + 2 * 250 = 540.
  pumpUntil([&] { return !coins.empty() && coins.back() == 540; });
  EXPECT_EQ(coins, (std::vector<std::int64_t>{40, 290, 540})) << "250 coins per referral, seen by the coin listener";
  EXPECT_EQ(backend->read("/users/" + bossId + "/refcount"), Json(2));

  // An operator who moves a referral keeps both counts right.
  Json records = backend->read("/users");
  std::string firstReferred;
  // Either referred record will do; the loop keeps the last match. Records without a reference,
  // such as the referrer's own, read as an empty text and do not match.
  for (auto& [id, r] : records.items())
    if (r.value("reference", "") == bossId) firstReferred = id;
  backend->write("/users/" + firstReferred + "/reference", nullptr);
  EXPECT_EQ(backend->read("/users/" + bossId + "/refcount"), Json(1));
}

TEST_F(ReferralPromoTest, APromoCodeIsAcceptedOncePerPlayer) {
  backend->host().call([](backend::core::Service& s) { s.addPromoCode("SPRING24", 100); });
  Client& a = connect();
  std::string aId = signUpWithRecord(a, "a@example.com");
  auto promo = a.database().reference("/users/" + aId + "/promocode");

  ASSERT_TRUE(await(promo.set("SPRING24")).isCompleted());
  EXPECT_EQ(backend->read("/users/" + aId + "/coin"), Json(100));
  // The second attempt and the unknown code are both refused, and the balance read afterwards is
  // still 100, so a refused write credits nothing.
  EXPECT_EQ(errorOf(await(promo.set("SPRING24"))), "Permission denied") << "not twice";
  EXPECT_EQ(errorOf(await(promo.set("WINTER"))), "Permission denied") << "unknown code";
  EXPECT_EQ(backend->read("/users/" + aId + "/coin"), Json(100));

  Client& b = connect();
  std::string bId = signUpWithRecord(b, "b@example.com");
  // Starting from 5 shows that the 100 coins are added, giving 105, and do not replace the
  // balance.
  ASSERT_TRUE(await(b.database().reference("/users/" + bId + "/coin").set(5)).isCompleted());
  ASSERT_TRUE(await(b.database().reference("/users/" + bId + "/promocode").set("SPRING24")).isCompleted())
      << "another player may use the same code";
  EXPECT_EQ(backend->read("/users/" + bId + "/coin"), Json(105));

  backend->host().call([](backend::core::Service& s) { s.disablePromoCode("SPRING24"); });
  // This player has never used the code, so the refusal comes from disabling it and not from the
  // rule of one use per player.
  Client& c = connect();
  std::string cId = signUpWithRecord(c, "c@example.com");
  EXPECT_EQ(errorOf(await(c.database().reference("/users/" + cId + "/promocode").set("SPRING24"))),
            "Permission denied")
      << "a disabled code is refused";
}

}  // namespace
}  // namespace zv::testing
