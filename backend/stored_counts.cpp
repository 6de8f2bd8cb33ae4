/*
 * Turns loosely typed JSON values into 64-bit integers and adds them without wrapping.
 * storedCount() sorts by JSON type, and doubles and numeric texts share the clamping in
 * fromDouble().
 */
#include "backend/stored_counts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zv::backend::core {

namespace {
std::int64_t fromDouble(double d, std::int64_t fallback) {
  if (std::isnan(d)) return fallback;
  // 2^63 is the first double past the 64-bit range; converting it or anything larger is UB.
  constexpr double kLimit = 9223372036854775808.0;
  if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // -2^63 itself is a valid 64-bit value, so only what lies below it is clamped.
  if (d < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

std::int64_t fromText(const std::string& text, std::int64_t fallback) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  std::int64_t whole = 0;
  if (auto [p, ec] = std::from_chars(begin, end, whole); ec == std::errc() && p == end) return whole;
  double d = 0;
  // Reached by texts that are no plain 64-bit integer: "12.7" gives 12, and a 20-digit number is
  // clamped. Text left over after the number, as in "5 coins", gives the fallback.
  if (auto [p, ec] = std::from_chars(begin, end, d); ec == std::errc() && p == end) return fromDouble(d, fallback);
  return fallback;
}
}  // namespace

std::int64_t storedCount(const Json& value, std::int64_t fallback) {
  // This test comes first because is_number_integer() is true for unsigned values too, and reading
  // a large one as signed would turn it negative.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return fromDouble(value.get<double>(), fallback);
  if (value.is_string()) return fromText(value.get_ref<const std::string&>(), fallback);
  return fallback;
}

std::int64_t clampedSum(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed: the maximum plus 1 stays at the maximum.
  if (__builtin_add_overflow(a, b, &sum)) sum = b > 0 ? std::numeric_limits<std::int64_t>::max()
                                                      : std::numeric_limits<std::int64_t>::min();
  return sum < lo ? lo : sum > hi ? hi : sum;
}

}  // namespace zv::backend::core
