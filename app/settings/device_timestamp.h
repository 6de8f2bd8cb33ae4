// The device timestamp: seconds since 1970-01-01 00:00 UTC from the device clock, with fraction.
// The hub keeps such moments in the preferences store as decimal text in the device's number
// format (a Turkish device writes a decimal comma).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv::app {

// Now, from the device clock (virtual under automation).
double deviceTimestamp();

// "1766510999.250", or "1766510999,250" with a decimal comma.
std::string formatTimestamp(double seconds, bool decimalComma);
std::string formatTimestamp(double seconds);  // in the device's number format
// Reads either decimal mark back, so a value survives a change of the device's language. Nothing
// for an empty, partly numeric or non-finite text.
std::optional<double> parseTimestamp(std::string_view text);

}  // namespace zv::app
