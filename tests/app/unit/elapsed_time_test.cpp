/*
 * Pins the texts made from millisecond times: how long ago a stamp was, and how long a total
 * lasts. Both functions take the time as a string. elapsedText adds three seconds to the span
 * before it picks the largest whole unit, while totalTimeText adds nothing and drops what is left
 * over.
 */
#include <gtest/gtest.h>

#include "app/shell/elapsed_time.h"

namespace zv::app {
namespace {

constexpr sys::UtcMillis kNow = 1'798'048'800'000;  // 2026-12-23T18:00:00Z
constexpr std::int64_t kDay = 86'400'000;

// Built from the fixed kNow, so the expected texts don't depend on the real clock.
std::string stampAgo(std::int64_t ms) { return std::to_string(kNow - ms); }

TEST(ElapsedTime, UnitsByTheSpanIncludingTheThreeSecondLead) {
  struct Case {
    std::int64_t ago;
    ElapsedStyle style;
    bool turkish;
    const char* text;
  } cases[] = {
      {65'000, ElapsedStyle::Long, false, "1 minutes ago"},  // 68 s with the lead
      {8 * kDay, ElapsedStyle::Long, false, "1 weeks ago"},
      {400 * kDay, ElapsedStyle::Long, false, "1 years ago"},
      {3 * kDay, ElapsedStyle::Long, true, "3 gün önce"},
      {0, ElapsedStyle::Long, false, "3 seconds ago"},
      {2 * 3'600'000, ElapsedStyle::Short, false, "2 h"},
      {2 * 3'600'000, ElapsedStyle::Short, true, "2 s"},
      {14 * kDay, ElapsedStyle::Short, true, "2 h"},  // Turkish weeks are " h"
      {5 * 60'000, ElapsedStyle::Short, true, "5 d"},  // and minutes " d"
      {10'000, ElapsedStyle::Short, true, "13 sn"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(elapsedText(stampAgo(c.ago), kNow, c.style, c.turkish).value_or("<none>"), c.text) << c.ago;
}

TEST(ElapsedTime, NothingForTheFutureOrForText) {
  // 5 s ahead gives -5 + 3 = -2 s, still negative after the lead, so there is no text.
  EXPECT_FALSE(elapsedText(std::to_string(kNow + 5'000), kNow, ElapsedStyle::Long, false));
  EXPECT_FALSE(elapsedText("yesterday", kNow, ElapsedStyle::Long, false));
  EXPECT_FALSE(elapsedText("", kNow, ElapsedStyle::Long, false));
  // Within the three-second lead a stamp slightly ahead still counts.
  EXPECT_EQ(elapsedText(std::to_string(kNow + 1'000), kNow, ElapsedStyle::Long, false).value_or(""), "2 seconds ago");
}

TEST(TotalTime, WholeTotalsNotRemainders) {
  // 5,400,000 ms is an hour and a half; the half hour is dropped, not shown.
  EXPECT_EQ(totalTimeText("5400000", false), "1 h");
  EXPECT_EQ(totalTimeText("59000", false), "59 s");
  EXPECT_EQ(totalTimeText("59000", true), "59 sn");
  EXPECT_EQ(totalTimeText("7200000.9", true), "2 s");
  EXPECT_EQ(totalTimeText("0", false), "New");
  // 999 ms holds no whole second, so it reads the same as zero.
  EXPECT_EQ(totalTimeText("999", false), "New");
}

}  // namespace
}  // namespace zv::app
