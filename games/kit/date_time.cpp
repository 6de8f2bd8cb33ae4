/*
 * Converts between the clock's UTC milliseconds, dates in ticks and the decimal text that gets
 * stored. Writing packs ticks and kind into one integer and prints it; reading parses the text and
 * unpacks the integer the same way round.
 */
#include "games/kit/date_time.h"

#include <charconv>
#include <cmath>

#include "platform/system/system.h"

namespace zv::tovik {

namespace {
// The low 62 bits reach about 4.6e18, above kMaxTicks at about 3.2e18, so ticks up to the year
// 9999 never touch the kind bits.
constexpr std::uint64_t kTicksMask = (std::uint64_t(1) << 62) - 1;
}

DateTime DateTime::localFromUtcMillis(sys::UtcMillis utc) {
  // The offset is looked up for this very moment, as it can change over the year. An offset of
  // 7200 seconds adds 72,000,000,000 ticks.
  const long offset = sys::toLocal(utc).utcOffsetSeconds;
  return {kUnixEpochTicks + (utc + std::int64_t(offset) * 1000) * kTicksPerMillisecond, DateKind::Local};
}

DateTime DateTime::now() { return localFromUtcMillis(sys::SystemServices::instance().clock.nowMillis()); }

DateTime DateTime::utcNow() { return fromUtcMillis(sys::SystemServices::instance().clock.nowMillis()); }

DateTime DateTime::plusSeconds(double seconds) const {
  return {ticks + static_cast<std::int64_t>(std::llround(seconds * double(kTicksPerSecond))), kind};
}

double DateTime::secondsSince(const DateTime& other) const {
  return static_cast<double>(ticks - other.ticks) / double(kTicksPerSecond);
}

std::int64_t DateTime::toBinary() const {
  const std::uint64_t bits = (std::uint64_t(kind) << 62) | (std::uint64_t(ticks) & kTicksMask);
  return static_cast<std::int64_t>(bits);
}

DateTime DateTime::fromBinary(std::int64_t binary) {
  // Unsigned, so that shifting down a negative local value yields 2 rather than a sign-extended
  // number.
  const auto bits = static_cast<std::uint64_t>(binary);
  const auto kindBits = static_cast<std::uint8_t>(bits >> 62);
  // Kind 3 is a local time in the hour a clock change repeats: still a local time.
  const DateKind kind = kindBits == 0 ? DateKind::Unspecified : kindBits == 1 ? DateKind::Utc : DateKind::Local;
  return {static_cast<std::int64_t>(bits & kTicksMask), kind};
}

std::string toStoredText(const DateTime& date) { return std::to_string(date.toBinary()); }

std::optional<DateTime> fromStoredText(std::string_view text) {
  std::int64_t binary = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, binary);
  // Parsing stops at the first character that does not fit, so "12x" is refused because ptr falls
  // short of the end; a number beyond 64 bits is refused through ec.
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return DateTime::fromBinary(binary);
}

}  // namespace zv::tovik
