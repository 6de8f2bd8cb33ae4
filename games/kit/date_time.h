// Dates as the kit stores them: ticks of 100 ns since 1 January of year 1 and a kind (unspecified,
// UTC or local time). The 64-bit form keeps the ticks in the low 62 bits and the kind in the top 2;
// it is stored as its decimal text (negative for local times, whose kind sets the sign bit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace zv::tovik {

enum class DateKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  // 1970-01-01 00:00 in ticks.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // The last tick of 31 December 9999.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  std::int64_t ticks = 0;
  DateKind kind = DateKind::Unspecified;

  static DateTime fromUtcMillis(sys::UtcMillis utc) { return {kUnixEpochTicks + utc * kTicksPerMillisecond, DateKind::Utc}; }
  // The wall-clock time of the process's time zone at that moment.
  static DateTime localFromUtcMillis(sys::UtcMillis utc);
  // Now, from the device clock (virtual in automation runs).
  static DateTime now();
  static DateTime utcNow();

  DateTime plusSeconds(double seconds) const;
  // this - other in seconds, ignoring the kinds (as the reward timer compares them).
  double secondsSince(const DateTime& other) const;

  std::int64_t toBinary() const;
  static DateTime fromBinary(std::int64_t binary);

  bool operator==(const DateTime&) const = default;
};

// The stored text: the 64-bit form in decimal. Nothing for text that is not such a number.
std::string toStoredText(const DateTime& date);
std::optional<DateTime> fromStoredText(std::string_view text);

}  // namespace zv::tovik
