// The record's score fields and the `where` presence rule come from the one game table.
#include <gtest/gtest.h>

#include "backend/record_fields.h"
#include "catalog/games.h"
#include "tests/backend/service_fixture.h"

namespace zv::backend::core {
namespace {

class GameTableRulesTest : public ServiceFixture {
 protected:
  // The base fixture is constructed before uid, so the service can already take the sign-up. Each
  // test gets a new account.
  GameTableRulesTest() : uid(signUp("table@example.com")) {}
  std::string field(std::string_view name) { return "/users/" + uid + "/" + std::string(name); }
  std::string uid;
};

TEST_F(GameTableRulesTest, EveryGameOfTheTableHasAnInt32ScoreField) {
  // Fatal on mismatch, because the loop uses one index for both arrays.
  ASSERT_EQ(fields::kGameKeys.size(), catalog::kGames.size());
  for (std::size_t i = 0; i < catalog::kGames.size(); ++i) {
    const auto key = catalog::kGames[i].key;
    EXPECT_EQ(fields::kGameKeys[i], key);
    // 2147483647 is the largest 32-bit signed value. One more is refused, and so is text, even
    // when it spells a number.
    EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field(key)}, {"value", 2147483647}}), "(ok)") << key;
    EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field(key)}, {"value", 2147483648LL}}), "Permission denied") << key;
    EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field(key)}, {"value", "12"}}), "Permission denied") << key;
  }
}

TEST_F(GameTableRulesTest, WhereHoldsTheHubOrAPresenceIndexOfTheTable) {
  int highest = catalog::kHubPresenceIndex;
  for (const auto& g : catalog::kGames) {
    EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field("where")}, {"value", g.presenceIndex}}), "(ok)") << g.key;
    // Ends as the largest index in use, so highest + 1 below belongs to no game.
    highest = std::max(highest, g.presenceIndex);
  }
  EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field("where")}, {"value", catalog::kHubPresenceIndex}}), "(ok)");
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the range must be checked on
  // the full value.
  for (Json refused : {Json(highest + 1), Json(-1), Json(4294967297LL), Json(1.5), Json("3")})
    EXPECT_EQ(faultOf({{"op", "db.set"}, {"path", field("where")}, {"value", refused}}), "Permission denied")
        << refused.dump();
}

}  // namespace
}  // namespace zv::backend::core
