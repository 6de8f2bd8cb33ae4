// The thresholds as a server's settings file gives them, and the arithmetic they feed: a score's
// bound from the play seen, and the coin allowance that refills with time up to one burst.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/plausibility.h"
#include "server/settings.h"
#include "tests/backend/temp_dir.h"

namespace zv::integrity::testing {
namespace {

using backend::core::PlausibilitySettings;

// Each row is written out and applied to fresh settings, so no value carries over from the row
// before. Keys that a file leaves out keep their defaults: the row that sets only `enabled` to
// false still expects a factor of 1.0 and a cooldown of 61000.
TEST(Thresholds, TheSettingsFileTurnsTheJudgementOffOrTunesItAndRefusesNonsense) {
  struct Case {
    const char* file;
    bool accepted;
    bool enabled;
    double scoreRateFactor;
    std::int64_t spinCooldownMs;
  };
  const Case cases[] = {
      {R"({})", true, true, 1.0, 61000},
      {R"({"plausibility": false})", true, false, 1.0, 61000},
      {R"({"plausibility": {"scoreRateFactor": 2, "spinCooldownMs": 30000}})", true, true, 2.0, 30000},
      {R"({"plausibility": {"enabled": false}})", true, false, 1.0, 61000},
      {R"({"plausibility": {"bogus": 1}})", false, false, 0, 0},
      {R"({"plausibility": {"spinPrizeMax": -5}})", false, false, 0, 0},
      {R"({"plausibility": {"enabled": 1}})", false, false, 0, 0},
      {R"({"plausibility": 3})", false, false, 0, 0},
  };
  zv::testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = dir.path() / "server.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read; opening it again truncates the previous row's text.
    std::ofstream(file) << c.file;
    server::ServerSettings s;
    // A refused row ends at the throw, so its remaining columns are only fillers.
    if (!c.accepted) {
      EXPECT_THROW(server::applySettingsFile(file, s), std::runtime_error);
      continue;
    }
    server::applySettingsFile(file, s);
    EXPECT_EQ(s.plausibility.enabled, c.enabled);
    EXPECT_EQ(s.plausibility.scoreRateFactor, c.scoreRateFactor);
    EXPECT_EQ(s.plausibility.spinCooldownMs, c.spinCooldownMs);
  }
}

TEST(Thresholds, AScoreBoundGrowsWithPlayUpToTheDailyCapAndTheCoinAllowanceRefillsToOneBurst) {
  const PlausibilitySettings rules;
  const catalog::GameInfo stack = *catalog::gameByKey("stacktheblocks");
  EXPECT_EQ(backend::core::allowedScore(stack, 0, rules), 0);
  EXPECT_EQ(backend::core::allowedScore(stack, 60000, rules), stack.pointsPerMinute);
  // Thirty days are 2,592,000,000 ms, too many for a 32-bit int; the leading 1000LL makes the
  // whole product 64-bit.
  EXPECT_EQ(backend::core::allowedScore(stack, 1000LL * 60 * 60 * 24 * 30, rules), stack.dailyScoreCap);
  PlausibilitySettings doubled = rules;
  doubled.scoreRateFactor = 2;
  EXPECT_EQ(backend::core::allowedScore(stack, 60000, doubled), 2 * stack.pointsPerMinute);

  // Allowances are counted in thousandths of a coin: 1500 + 149 + 750 = 2399 coins, or 2,399,000.
  const std::int64_t burst = (1500 + 149 + 750) * 1000;
  EXPECT_EQ(backend::core::coinAllowanceCapMilli(rules), burst);
  // Nothing is left in this account at time 0, so the times passed below act as milliseconds
  // elapsed since then.
  const backend::core::CoinAccount spent{"u", 0, 0, 0};
  // One spin's cooldown refills one spin and a share of a day's claim.
  const std::int64_t afterSpin = backend::core::coinAllowanceMilli(spent, 61000, rules);
  // A range rather than an exact value: 149 coins for the spin, and less than two more for the
  // share of the claim.
  EXPECT_GE(afterSpin, 149 * 1000);
  EXPECT_LT(afterSpin, 151 * 1000);
  EXPECT_EQ(backend::core::coinAllowanceMilli(spent, 1000LL * 60 * 60 * 24 * 365, rules), burst);
  EXPECT_EQ(backend::core::coinAllowanceMilli(spent, -5, rules), 0) << "a clock gone back refills nothing";
}

}  // namespace
}  // namespace zv::integrity::testing
