/*
 * Turns a millisecond count held as text into a whole number with a unit. Both public functions
 * read the text with parseNumber and take their units from timeUnits. elapsedText measures from a
 * moment to now and picks the largest unit that fits, while totalTimeText takes the number as a
 * duration and goes no higher than hours.
 */
#include "app/shell/elapsed_time.h"

#include <cmath>
#include <cstdlib>

namespace zv::app {

namespace {
constexpr TimeUnits kLongEnglish{" years ago", " weeks ago", " days ago", " hours ago", " minutes ago", " seconds ago"};
constexpr TimeUnits kLongTurkish{" yıl önce", " hafta önce", " gün önce", " saat önce", " dakika önce", " saniye önce"};
constexpr TimeUnits kShortEnglish{" y", " w", " d", " h", " m", " s"};
// A letter changes meaning with the language: "h" is hours in English but weeks in Turkish, "d" is
// days or minutes.
constexpr TimeUnits kShortTurkish{" y", " h", " g", " s", " d", " sn"};

std::optional<double> parseNumber(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be one finite number: "12x" stops before the end, and "inf" parses but is
  // refused.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

const TimeUnits& timeUnits(ElapsedStyle style, bool turkish) {
  if (style == ElapsedStyle::Short) return turkish ? kShortTurkish : kShortEnglish;
  return turkish ? kLongTurkish : kLongEnglish;
}

std::optional<std::string> elapsedText(std::string_view stampMillis, sys::UtcMillis now, ElapsedStyle style,
                                       bool turkish) {
  auto stamp = parseNumber(stampMillis);
  if (!stamp) return std::nullopt;
  // A stamp of 10000 seen at 72000 gives (72000 - 7000) / 1000 = 65 seconds, so "1 minutes ago".
  const double spanSeconds = (static_cast<double>(now) - (*stamp - 3000.0)) / 1000.0;
  if (!(spanSeconds >= 1)) return std::nullopt;
  const auto& u = timeUnits(style, turkish);
  const auto whole = [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); };
  const double days = std::floor(spanSeconds / 86400.0);
  // Integer division drops the remainder: 400 days give 1 year, 364 days give 52 weeks.
  if (days >= 365) return std::to_string(static_cast<long long>(days) / 365) + std::string(u.years);
  if (days >= 7) return std::to_string(static_cast<long long>(days) / 7) + std::string(u.weeks);
  if (days >= 1) return whole(days) + std::string(u.days);
  if (spanSeconds >= 3600) return whole(spanSeconds / 3600) + std::string(u.hours);
  if (spanSeconds >= 60) return whole(spanSeconds / 60) + std::string(u.minutes);
  return whole(spanSeconds) + std::string(u.seconds);
}

std::string totalTimeText(std::string_view millis, bool turkish) {
  const auto value = parseNumber(millis);
  // Unreadable text counts as 0 and ends as "New"; "5999.9" is cut to 5999 and then to 5 seconds.
  const long long seconds = value ? static_cast<long long>(std::trunc(*value)) / 1000 : 0;
  const auto& u = timeUnits(ElapsedStyle::Short, turkish);
  if (seconds / 3600 >= 1) return std::to_string(seconds / 3600) + std::string(u.hours);
  if (seconds / 60 >= 1) return std::to_string(seconds / 60) + std::string(u.minutes);
  if (seconds >= 1) return std::to_string(seconds) + std::string(u.seconds);
  return "New";
}

}  // namespace zv::app
