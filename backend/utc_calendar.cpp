/*
 * Finds contest closes and formats UTC dates and times, all resting on one division that rounds
 * down, so times before 1970 fall in the right day.
 */
#include "backend/utc_calendar.h"

#include <chrono>
#include <cstdio>

namespace zv::backend::core {

namespace {
// Plain division rounds toward zero: -1 over kDayMs would give 0, so one is taken off to give day
// -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::int64_t latestContestClose(std::int64_t nowMs) {
  // At 17:00 the shifted time lies in the previous day, so yesterday's 18:00 comes out.
  return floorDiv(nowMs - kContestCloseOffsetMs, kDayMs) * kDayMs + kContestCloseOffsetMs;
}

std::string utcDate(std::int64_t ms) {
  using namespace std::chrono;
  const sys_days day{days{floorDiv(ms, kDayMs)}};
  const year_month_day ymd{day};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return buf;
}

std::string utcDateTime(std::int64_t ms) {
  const std::int64_t minuteOfDay = (ms - floorDiv(ms, kDayMs) * kDayMs) / 60000;
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d UTC", static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
  return utcDate(ms) + buf;
}

}  // namespace zv::backend::core
