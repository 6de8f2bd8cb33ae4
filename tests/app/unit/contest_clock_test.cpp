/*
 * Checks the contest-day arithmetic on fixed instants, without starting the app. The day turns at
 * 18:00 UTC, and both the countdown and the day number have to agree on that boundary.
 */
#include <gtest/gtest.h>

#include "app/settings/contest_clock.h"

namespace zv::app {
namespace {

// The text must be a valid UTC time, since the parse result is dereferenced directly.
sys::UtcMillis at(const char* iso) { return *sys::parseUtc(iso); }

struct CountdownCase {
  const char* utc;
  bool turkish;
  const char* text;
  int secondsLeft;
};

TEST(ContestCountdown, TextAndSecondsLeftAroundTheDay) {
  // The count runs to the last second of the contest day, 17:59:59, so it is one less than the
  // distance to 18:00: 17:30:00 gives 1799, not 1800, and 18:00:00 starts again at 86399.
  const CountdownCase cases[] = {
      {"2026-12-23T17:30:00Z", false, "Competitions will end 00:29:59", 1799},
      {"2026-12-23T17:30:00Z", true, "Yarışmalar yakında bitecek 00:29:59", 1799},
      {"2026-12-23T18:00:00Z", false, "Time to end 23:59:59", 86399},
      {"2026-12-23T21:15:00Z", false, "The new day has begun 20:44:59", 74699},
      {"2026-12-23T21:15:00Z", true, "Yeni yarışmalar başladı 20:44:59", 74699},
      {"2026-12-23T12:00:00Z", true, "Yarışmaların bitmesine kalan 05:59:59", 21599},
      {"2026-12-23T00:00:00Z", false, "Time to end 17:59:59", 64799},
      {"2026-12-23T17:59:59Z", false, "Competitions will end 00:00:00", 0},
  };
  for (const auto& c : cases) {
    const ContestCountdown cd = countdownAt(at(c.utc));
    EXPECT_EQ(countdownText(cd, c.turkish), c.text) << c.utc;
    EXPECT_EQ(cd.secondsLeft(), c.secondsLeft) << c.utc;
  }
}

TEST(ContestCountdown, KisaltmaPadsOnlySingleDigits) {
  EXPECT_EQ(kisaltma(0), "00");
  EXPECT_EQ(kisaltma(7), "07");
  EXPECT_EQ(kisaltma(10), "10");
  EXPECT_EQ(kisaltma(41), "41");
}

TEST(ContestDay, ChangesExactlyAtSixPmUtc) {
  const auto before = contestDayOf(at("2026-12-23T17:59:59.999Z"));
  EXPECT_EQ(contestDayOf(at("2026-12-23T18:00:00Z")), before + 1);
  EXPECT_EQ(contestDayOf(at("2026-12-24T17:59:59Z")), before + 1);
  EXPECT_EQ(contestDayOf(at("2026-12-23T00:00:00Z")), before) << "midnight is inside the running contest";
  // Before 1970-01-01 18:00 the count is negative, not folded onto day 0.
  EXPECT_EQ(contestDayOf(0), -1);
}

}  // namespace
}  // namespace zv::app
