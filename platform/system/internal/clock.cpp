/*
 * Converts between UTC milliseconds, ISO text and local calendar fields, and implements the device
 * clock on top of them. A virtual clock is a base moment plus accumulated seconds, while a real
 * one is the system clock plus an offset. Both are combined when the time is read, so set() only
 * has to change the base or the offset. Divisions round towards minus infinity, so moments before
 * 1970 also split into valid fields.
 */
#include "platform/system/internal/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zv::sys {

namespace chr = std::chrono;

namespace {

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, int count, int& out) {
  // pos and out change only on success.
  if (pos + static_cast<std::size_t>(count) > s.size()) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    char c = s[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(count);
  out = v;
  return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// Integer division truncates towards zero, so one is taken off when there is a remainder and the
// signs differ: -1 / 1000 gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

std::optional<UtcMillis> parseUtc(std::string_view s) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(s, pos, 4, year) || !expect(s, pos, '-') || !digits(s, pos, 2, month) || !expect(s, pos, '-') ||
      !digits(s, pos, 2, day))
    return std::nullopt;
  if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ')) return std::nullopt;
  ++pos;
  if (!digits(s, pos, 2, hour) || !expect(s, pos, ':') || !digits(s, pos, 2, minute) || !expect(s, pos, ':') ||
      !digits(s, pos, 2, second))
    return std::nullopt;
  // A leap second written as :60 is refused.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

  int millis = 0;
  if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
    ++pos;
    // ".25" gives 2 * 100 + 5 * 10 = 250. From the fourth digit on scale is 0, so digits are
    // consumed but add nothing.
    int scale = 100, count = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (scale > 0) millis += (s[pos] - '0') * scale;
      scale /= 10;
      ++pos;
      ++count;
    }
    // A separator with no digits after it is malformed.
    if (count == 0) return std::nullopt;
  }

  int offsetMinutes = 0;
  if (pos < s.size()) {
    char zone = s[pos++];
    if (zone == 'Z' || zone == 'z') {
    } else if (zone == '+' || zone == '-') {
      int oh = 0, om = 0;
      if (!digits(s, pos, 2, oh)) return std::nullopt;
      // The colon is optional: "+0300" reads like "+03:00".
      if (pos < s.size() && s[pos] == ':') ++pos;
      if (!digits(s, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
      // The offset is local minus UTC and is subtracted below: 17:30 at +03:00 gives 180 minutes,
      // hence 14:30 UTC.
      offsetMinutes = (oh * 60 + om) * (zone == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
  }
  // Anything left after the zone makes the whole text invalid.
  if (pos != s.size()) return std::nullopt;

  chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)}, chr::day{static_cast<unsigned>(day)}};
  // Catches month 13 and days such as 30 February, which the digit checks let through.
  if (!date.ok()) return std::nullopt;
  std::int64_t days = chr::sys_days{date}.time_since_epoch().count();
  std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return seconds * 1000 + millis;
}

std::string formatUtc(UtcMillis utc, bool withMillis) {
  // For utc = -1 this gives day -1 and 86,399,999 ms into it, so the text reads
  // 1969-12-31T23:59:59.
  std::int64_t days = floorDiv(utc, 86'400'000);
  std::int64_t msOfDay = utc - days * 86'400'000;
  chr::year_month_day date{chr::sys_days{chr::days{days}}};
  int hour = static_cast<int>(msOfDay / 3'600'000);
  int minute = static_cast<int>(msOfDay / 60'000 % 60);
  int second = static_cast<int>(msOfDay / 1000 % 60);
  int millis = static_cast<int>(msOfDay % 1000);
  char buf[48];
  if (withMillis)
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour, minute, second, millis);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour, minute, second);
  return buf;
}

LocalDateTime toLocal(UtcMillis utc) {
  std::int64_t seconds = floorDiv(utc, 1000);
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  // Stays within 0..999 because seconds was floored: utc = -1 gives second -1 and millisecond 999.
  out.millisecond = static_cast<int>(utc - seconds * 1000);
  out.weekday = tm.tm_wday;
  out.utcOffsetSeconds = tm.tm_gmtoff;
  return out;
}

DeviceClock DeviceClock::virtualAt(UtcMillis start) {
  DeviceClock c;
  c.mode_ = Mode::Virtual;
  c.virtualBase_ = start;
  return c;
}

namespace {
std::int64_t systemNanos() {
  return chr::duration_cast<chr::nanoseconds>(chr::system_clock::now().time_since_epoch()).count();
}
}  // namespace

UtcMillis DeviceClock::nowMillis() const {
  // The microsecond of slack absorbs the last rounding: sixty steps of 1/60 s are one second.
  if (mode_ == Mode::Virtual) return virtualBase_ + static_cast<UtcMillis>(std::floor(virtualElapsed_ * 1000.0 + 1e-3));
  return floorDiv(systemNanos(), 1'000'000) + realOffset_;
}

double DeviceClock::timestamp() const {
  if (mode_ == Mode::Virtual) return static_cast<double>(virtualBase_) / 1000.0 + virtualElapsed_;
  return static_cast<double>(systemNanos()) / 1e9 + static_cast<double>(realOffset_) / 1000.0;
}

void DeviceClock::advance(double unscaledSeconds) {
  constexpr double kYear = 366.0 * 86400.0;
  // NaN fails both range comparisons, so it needs the isfinite test to be kept out of the sum.
  if (mode_ != Mode::Virtual || !std::isfinite(unscaledSeconds) || unscaledSeconds <= 0 || unscaledSeconds > kYear)
    return;
  // Kahan summation: the rounding error of each step is carried into the next.
  const double step = unscaledSeconds - virtualCarry_;
  const double sum = virtualElapsed_ + step;
  // What the addition really added, minus what it should have. A sum rounded up leaves a positive
  // carry, which the next step subtracts. The order of operations matters: simplified
  // algebraically, this is zero.
  virtualCarry_ = (sum - virtualElapsed_) - step;
  virtualElapsed_ = sum;
}

void DeviceClock::set(UtcMillis utc) {
  if (mode_ == Mode::Virtual) {
    // Elapsed time counts from the base, so it restarts with it; otherwise the clock would land
    // past utc.
    virtualBase_ = utc;
    virtualElapsed_ = 0;
    virtualCarry_ = 0;
    return;
  }
  // Stores the distance from the system clock, so a read right now returns utc and later reads
  // move on with that clock.
  realOffset_ = utc - floorDiv(systemNanos(), 1'000'000);
}

}  // namespace zv::sys
