// Operator changes and their audit entries are one transaction: an entry for every change that
// was made, with the value before and after, and none for a change that was refused.
#include <gtest/gtest.h>

#include "backend/error_texts.h"
#include "backend/service.h"
#include "tests/backend/temp_dir.h"

namespace zv::backend::core {
namespace {

// Every test starts from a player u1 with 100 coins. That setup goes through operatorWrite, which
// leaves no audit entry, so the tests can count entries from zero.
class AuditedChanges : public ::testing::Test {
 protected:
  AuditedChanges() {
    ServiceOptions options;
    options.dataDir = dir_.path();
    options.passwordCost = PasswordCost::minimum();
    service_ = std::make_unique<Service>(options);
    service_->operatorWrite("/users/u1", Json{{"nickname", "Ayla"}, {"coin", 100}});
  }
  // Declared before service_, so the directory outlives the service that uses it.
  zv::testing::TempDir dir_;
  std::unique_ptr<Service> service_;
};

TEST_F(AuditedChanges, EachChangeIsLoggedWithItsBeforeAndAfter) {
  EXPECT_EQ(service_->adjustCoins("u1", -30, "op@example.com", "double payout"), 70);
  service_->createPromoCode("WINTER", 50, "op@example.com", "");
  service_->disablePromoCode("WINTER", "op@example.com", "ended");
  // No version was set before this, so the 35 expected as the value before is what a new store
  // starts with.
  service_->setMinimumVersion(36, "op@example.com", "");

  auto entries = service_->auditEntries(10);
  // Stops here on a wrong count, as the loop and the checks below index up to entries[3].
  ASSERT_EQ(entries.size(), 4u);
  struct Want {
    std::string action, target;
    Json before, after;
  };
  const std::vector<Want> want = {  // newest first
      {"version.set", "/version", 35, 36},
      {"promo.disable", "WINTER", true, false},
      {"promo.create", "WINTER", nullptr, nullptr},  // after: checked below, it holds a time
      {"coins.adjust", "/users/u1/coin", 100, 70},
  };
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].action);
    EXPECT_EQ(entries[i].action, want[i].action);
    EXPECT_EQ(entries[i].target, want[i].target);
    EXPECT_EQ(entries[i].actor, "op@example.com");
    EXPECT_EQ(entries[i].before, want[i].before);
    if (want[i].action != "promo.create") {
      EXPECT_EQ(entries[i].after, want[i].after);
    }
  }
  // Newest first puts the creation at index 2 and the coin change, made first, at index 3.
  EXPECT_EQ(entries[2].after["coins"], 50);
  EXPECT_EQ(entries[3].reason, "double payout");
  EXPECT_EQ(service_->operatorRead("/users/u1/coin"), 70);
}

TEST_F(AuditedChanges, ARefusedChangeLeavesNoEntry) {
  EXPECT_THROW(service_->adjustCoins("nobody", 10, "op@example.com", "typo"), RequestError);
  EXPECT_THROW(service_->disablePromoCode("NOSUCH", "op@example.com", ""), RequestError);
  EXPECT_THROW(service_->createPromoCode("has blank", 5, "op@example.com", ""), RequestError);
  EXPECT_TRUE(service_->auditEntries(10).empty());
  // Adjusting an unknown player must not create a record for them as a side effect.
  EXPECT_TRUE(service_->operatorRead("/users/nobody").is_null());
}

TEST_F(AuditedChanges, CoinAdjustmentsStayWithin32Bits) {
  service_->operatorWrite("/users/u1/coin", 2147483000);
  // The sum would be 2147583000, past the largest 32-bit value, so the balance stops at
  // 2147483647: only 647 of the 100000 coins are added, and the call does not throw.
  EXPECT_EQ(service_->adjustCoins("u1", 100000, "op@example.com", "prize"), 2147483647);
}

TEST_F(AuditedChanges, OperatorsAreNotPlayers) {
  service_->addOperator("Op@Example.com", "opsecret1", "zorvana-admin");
  auto session = service_->operatorSignIn("op@example.com", "opsecret1", 60000);
  ASSERT_TRUE(session);
  EXPECT_EQ(service_->operatorSession(session->token), "op@example.com");
  // A wrong password gives an empty result, not an exception.
  EXPECT_FALSE(service_->operatorSignIn("op@example.com", "wrong-one", 60000));
  EXPECT_TRUE(service_->accounts().empty()) << "an operator must not be a player account";
  // Asks for the newest entry only. Both sign-in attempts came after the operator was added, so
  // finding operator.add here also shows that signing in is not logged.
  EXPECT_EQ(service_->auditEntries(1).at(0).action, "operator.add");
}

}  // namespace
}  // namespace zv::backend::core
