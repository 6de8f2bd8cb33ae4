// The elapsed-time text of presence marks and profiles: a whole count followed directly by a unit
// ("3 days ago", "5 d"). Units never turn singular.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace zv::app {

enum class ElapsedStyle { Long = 0, Short = 1 };

struct TimeUnits {
  std::string_view years, weeks, days, hours, minutes, seconds;
};

const TimeUnits& timeUnits(ElapsedStyle style, bool turkish);

// The text for a moment given as milliseconds since 1970-01-01 UTC (as text), seen at `now`. The
// moment is taken 3 seconds earlier than stored, as the backend stamps it late. Nothing when the
// text is not a number or less than a second has passed (callers then keep their previous text).
std::optional<std::string> elapsedText(std::string_view stampMillis, sys::UtcMillis now, ElapsedStyle style,
                                       bool turkish);

// Total time of play from milliseconds (as text): hours, else minutes, else seconds with the short
// units, "New" below one second.
std::string totalTimeText(std::string_view millis, bool turkish);

}  // namespace zv::app
