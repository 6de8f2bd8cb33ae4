/*
 * Checks the reward timer against the virtual clock, the range of its random rewards and the
 * removal of a second timer. Time passes here because the test advances the clock, so six hours
 * cost nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "games/kit/daily_reward_controller.h"
#include "tests/games/kit/kit_fixture.h"

namespace zv::tovik {
namespace {

using DailyReward = testing::KitTest;

TEST_F(DailyReward, DueWhenNothingIsStoredAndAgainOneIntervalLater) {
  auto* daily = add<DailyRewardController>("DailyRewardController");
  EXPECT_TRUE(daily->CanRewardNow());
  EXPECT_EQ(daily->TimeUntilReward(), 0);

  daily->ResetNextRewardTime();
  EXPECT_FALSE(daily->CanRewardNow());
  EXPECT_DOUBLE_EQ(daily->TimeUntilReward(), 6 * 3600);
  // One second short of the 21600, then the last one: the reward falls due exactly at the
  // interval, not after it.
  services().clock.advance(6 * 3600 - 1);
  EXPECT_FALSE(daily->CanRewardNow());
  services().clock.advance(1);
  EXPECT_TRUE(daily->CanRewardNow());
}

TEST_F(DailyReward, RewardsCoverTheWholeRangeInclusive) {
  auto* daily = add<DailyRewardController>("DailyRewardController");
  std::set<int> seen;
  // 20 to 50 inclusive is 31 values. A range without its upper end would give 30 and a largest
  // value of 49.
  for (int i = 0; i < 3000; ++i) seen.insert(daily->GetRandomReward());
  EXPECT_EQ(*seen.begin(), 20);
  EXPECT_EQ(*seen.rbegin(), 50);
  EXPECT_EQ(seen.size(), 31u);
}

TEST_F(DailyReward, ASecondTimerGoesAtTheEndOfTheFrame) {
  auto* first = add<DailyRewardController>("first");
  add<DailyRewardController>("second");
  EXPECT_NE(world->find("second"), nullptr);
  frames(1);
  EXPECT_EQ(world->find("second"), nullptr);
  EXPECT_EQ(DailyRewardController::Instance(), first);
}

}  // namespace
}  // namespace zv::tovik
