// Paths from the network are checked here before the core sees them. The core forgives doubled
// slashes; over the wire an empty key, "." or ".." is a sign of a client building paths wrongly
// (or probing), so it is refused rather than silently reinterpreted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv::server {

inline constexpr std::size_t kMaxPathBytes = 768;

// Why the path is refused, or nullopt when it may go on. One leading and one trailing slash are
// allowed ("/version/"); "" and "/" name the root.
std::optional<std::string> refusePath(std::string_view path);

}  // namespace zv::server
