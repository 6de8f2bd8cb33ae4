/*
 * Pins the daily 18:00 UTC close to the millisecond, just before, at and after it, and the printed
 * form of UTC dates and times.
 */
#include "backend/utc_calendar.h"

#include <gtest/gtest.h>

namespace zv::backend::core {
namespace {

constexpr std::int64_t kDec23Noon = 1798027200000;  // 2026-12-23 12:00 UTC
constexpr std::int64_t kHour = 3600 * 1000;

TEST(UtcCalendarTest, TheLatestCloseIsTheLast1800AtOrBeforeNow) {
  const std::int64_t close23 = kDec23Noon + 6 * kHour;
  EXPECT_EQ(latestContestClose(close23), close23);
  EXPECT_EQ(latestContestClose(close23 - 1), close23 - kDayMs);
  EXPECT_EQ(latestContestClose(close23 + kDayMs - 1), close23);
  // The expected value is negative, -21600000 or 1969-12-31 18:00; rounding toward zero would name
  // a close still ahead.
  EXPECT_EQ(latestContestClose(5), 18 * kHour - kDayMs) << "before the first 18:00 of 1970";
  EXPECT_EQ(utcDate(close23), "2026-12-23");
  EXPECT_EQ(utcDate(close23 + 6 * kHour), "2026-12-24");
  EXPECT_EQ(utcDateTime(close23 - 30 * 60 * 1000), "2026-12-23 17:30 UTC");
}

}  // namespace
}  // namespace zv::backend::core
