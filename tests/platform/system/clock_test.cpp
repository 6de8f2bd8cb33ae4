/*
 * Checks the conversion between UTC text and milliseconds since 1970, and the device clock built
 * on those milliseconds. The clock is tried both as a virtual one, which moves only by what it is
 * fed, and as a real one, which follows the computer and ignores frame steps. One fixed instant
 * serves as the reference throughout, so expected values are written as offsets from it. The local
 * time test changes the time zone of the whole process and puts it back.
 */
#include "platform/system/internal/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace zv::sys {
namespace {

constexpr UtcMillis kDemo = 1'798'047'000'000;  // 2026-12-23T17:30:00Z

// A zone offset is subtracted to reach UTC: 20:30 at +03:00 and 12:00 at -0530 are both 17:30. The
// colon in the offset is optional.
TEST(UtcText, ParsesTheFormsAppsAndScriptsWrite) {
  struct Case {
    const char* text;
    UtcMillis expected;
  } cases[] = {
      {"2026-12-23T17:30:00Z", kDemo},
      {"2026-12-23T17:30:00", kDemo},  // no zone: UTC
      {"2026-12-23t17:30:00z", kDemo},
      {"2026-12-23 17:30:00Z", kDemo},
      {"2026-12-23T17:30:00.250Z", kDemo + 250},
      {"2026-12-23T17:30:00.2509Z", kDemo + 250},  // past milliseconds: dropped
      {"2026-12-23T20:30:00+03:00", kDemo},
      {"2026-12-23T12:00:00-0530", kDemo},
      {"1970-01-01T00:00:00Z", 0},
      {"1969-12-31T23:59:59.999Z", -1},
      {"2024-02-29T00:00:00Z", 1'709'164'800'000},
  };
  // Comparing against an optional makes a refused text fail the check, with no need to dereference
  // an empty result.
  for (const auto& c : cases) EXPECT_EQ(parseUtc(c.text), std::optional<UtcMillis>(c.expected)) << c.text;
}

// Seconds are required, a decimal point needs a digit after it, and nothing may follow the zone.
// Hour 24 and second 60 are refused, and so is 29 February in 2025, which is not a leap year.
TEST(UtcText, RejectsMalformedOrImpossibleDates) {
  for (const char* bad : {"", "2026-12-23", "2026-12-23T17:30Z", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z",
                          "2026-04-31T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T17:60:00Z",
                          "2026-12-23T17:30:60Z", "2026-12-23T17:30:00.Z", "2026-12-23T17:30:00Zjunk",
                          "2026-12-23T17:30:00+3", "26-12-23T17:30:00Z", "2026/12/23T17:30:00Z"})
    EXPECT_FALSE(parseUtc(bad)) << bad;
}

TEST(UtcText, FormatsAndRoundTrips) {
  EXPECT_EQ(formatUtc(kDemo), "2026-12-23T17:30:00Z");
  EXPECT_EQ(formatUtc(kDemo + 999), "2026-12-23T17:30:00Z");  // whole seconds: truncated, not rounded
  EXPECT_EQ(formatUtc(kDemo + 7, true), "2026-12-23T17:30:00.007Z");
  // Times before 1970 must round down: -1 ms is second -1 plus 999 ms, not second 0 minus 1.
  EXPECT_EQ(formatUtc(-1, true), "1969-12-31T23:59:59.999Z");
  for (UtcMillis t : {UtcMillis{0}, kDemo + 123, UtcMillis{951'782'400'000} /* 2000-02-29 */})
    EXPECT_EQ(parseUtc(formatUtc(t, true)), t);
}

TEST(DeviceClock, VirtualClockMovesOnlyWhenAdvanced) {
  DeviceClock clock = DeviceClock::virtualAt(kDemo);
  EXPECT_TRUE(clock.isVirtual());
  EXPECT_EQ(clock.nowIso(), "2026-12-23T17:30:00Z");
  EXPECT_EQ(clock.nowMillis(), kDemo);  // no real time leaks in

  // Sixty frames of a 60 Hz loop, fed the float frame time, make one second, not 999 ms.
  for (int i = 0; i < 60; ++i) clock.advance(1.0f / 60.0f);
  // The part of a millisecond left over by each step has to be carried. Cutting every 16.67 ms
  // frame to 16 would give only 960.
  EXPECT_EQ(clock.nowMillis(), kDemo + 1000);
  // Ten thousand seconds of frames do not drift.
  for (int i = 0; i < 600'000; ++i) clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.nowMillis(), kDemo + 1000 + 10'000'000);

  // Negative, NaN, infinite and absurdly large steps must leave the time as it was.
  for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e12}) clock.advance(bad);
  EXPECT_EQ(clock.nowMillis(), kDemo + 10'001'000);

  clock.set(kDemo + 500);
  EXPECT_EQ(clock.nowMillis(), kDemo + 500);
  EXPECT_DOUBLE_EQ(clock.timestamp(), static_cast<double>(kDemo + 500) / 1000.0);
  clock.advance(0.25);
  // Half a second from set plus the quarter just added gives 0.75.
  EXPECT_DOUBLE_EQ(clock.timestamp(), static_cast<double>(kDemo) / 1000.0 + 0.75);
}

TEST(DeviceClock, RealClockFollowsTheComputerAndCanBeSet) {
  DeviceClock clock;
  auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  // The two clocks are read one after the other, hence a tolerance of one second instead of
  // equality.
  EXPECT_NEAR(static_cast<double>(clock.nowMillis()), static_cast<double>(system), 1000.0);
  EXPECT_NEAR(clock.timestamp(), static_cast<double>(system) / 1000.0, 1.0);

  clock.advance(3600);  // the frame loop's steps do not move a real clock
  EXPECT_NEAR(static_cast<double>(clock.nowMillis()), static_cast<double>(system), 1000.0);

  // Setting a real clock moves its reading but does not turn it into a virtual one.
  clock.set(kDemo);
  EXPECT_FALSE(clock.isVirtual());
  EXPECT_NEAR(static_cast<double>(clock.nowMillis()), static_cast<double>(kDemo), 1000.0);
}

TEST(DeviceClock, LocalTimeUsesTheProcessTimeZone) {
  // The value is copied because the pointer from getenv may not survive the setenv below.
  const char* previous = getenv("TZ");
  std::string saved = previous ? previous : "";
  setenv("TZ", "XXX-3", 1);  // three hours east of UTC, no zone database needed
  tzset();
  // The local time is taken while the changed zone is in force; the zone is restored before the
  // checks, which only look at the stored fields.
  LocalDateTime local = DeviceClock::virtualAt(kDemo + 42).localNow();
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  EXPECT_EQ(local.year, 2026);
  EXPECT_EQ(local.month, 12);
  EXPECT_EQ(local.day, 23);
  EXPECT_EQ(local.hour, 20);
  EXPECT_EQ(local.minute, 30);
  EXPECT_EQ(local.millisecond, 42);
  EXPECT_EQ(local.weekday, 3);  // a Wednesday
  EXPECT_EQ(local.utcOffsetSeconds, 3 * 3600);
}

}  // namespace
}  // namespace zv::sys
