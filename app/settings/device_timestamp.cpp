/*
 * Converts device-clock seconds to decimal text and back, accepting either decimal mark when
 * reading.
 */
#include "app/settings/device_timestamp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/settings/bilingual.h"
#include "platform/system/system.h"

namespace zv::app {

double deviceTimestamp() { return sys::SystemServices::instance().clock.timestamp(); }

std::string formatTimestamp(double seconds, bool decimalComma) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  std::string s(buf);
  if (decimalComma)
    for (char& c : s)
      if (c == '.') c = ',';
  return s;
}

std::string formatTimestamp(double seconds) { return formatTimestamp(seconds, deviceIsTurkish()); }

std::optional<double> parseTimestamp(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod must have used up the whole text: "12.5x" stops at the x, and "1,234.5" at its second
  // mark, so both give nothing. The finite check turns away "inf" and "nan".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace zv::app
