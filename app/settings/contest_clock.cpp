/*
 * Turns a given UTC moment into the time left until 18:00 UTC, the text that shows it and a
 * contest day number, without reading a clock itself.
 */
#include "app/settings/contest_clock.h"

namespace zv::app {

namespace {
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kCloseHourMs = 18LL * 3'600'000;

// Rounds down where plain division truncates, so moments before 1970 work too: -1 ms falls in day
// -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

ContestCountdown countdownAt(sys::UtcMillis utc) {
  const std::int64_t msOfDay = utc - floorDiv(utc, kDayMs) * kDayMs;
  const int h = static_cast<int>(msOfDay / 3'600'000);
  const int m = static_cast<int>(msOfDay / 60'000 % 60);
  const int s = static_cast<int>(msOfDay / 1000 % 60);
  // 18:00:00 gives 23:59:59 and 17:59:59 gives 0:00:00.
  return {h >= 18 ? 41 - h : 17 - h, 59 - m, 59 - s};
}

std::string kisaltma(int number) {
  std::string text = std::to_string(number);
  if (number >= 0 && number < 10) text.insert(text.begin(), '0');
  return text;
}

std::string countdownPrefix(int hoursLeft, bool turkish) {
  if (hoursLeft == 20) return turkish ? "Yeni yarışmalar başladı " : "The new day has begun ";
  if (hoursLeft == 0) return turkish ? "Yarışmalar yakında bitecek " : "Competitions will end ";
  return turkish ? "Yarışmaların bitmesine kalan " : "Time to end ";
}

std::string countdownText(const ContestCountdown& c, bool turkish) {
  return countdownPrefix(c.hour, turkish) + kisaltma(c.hour) + ":" + kisaltma(c.minute) + ":" + kisaltma(c.second);
}

// Moving back 18 hours first puts 17:59:59.999 on 1 January 1970 in day -1 and 18:00 in day 0.
std::int64_t contestDayOf(sys::UtcMillis utc) { return floorDiv(utc - kCloseHourMs, kDayMs); }

}  // namespace zv::app
