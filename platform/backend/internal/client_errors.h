// Fault texts produced on the device side, before or instead of the backend's answer.
#pragma once

#include <string_view>

namespace zv::backend::errors {
inline constexpr std::string_view kOffline = "Network error: the device is offline.";
inline constexpr std::string_view kConnectionLost = "Network error: the connection to the backend was lost.";
inline constexpr std::string_view kClientClosed = "The backend client has shut down.";
inline constexpr std::string_view kNotSignedIn = "No user is currently signed in.";
}  // namespace zv::backend::errors
