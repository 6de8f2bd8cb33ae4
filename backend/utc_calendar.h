// UTC calendar arithmetic. The contest day ends every day at 18:00 UTC. Times are milliseconds
// since 1970-01-01 UTC.
#pragma once

#include <cstdint>
#include <string>

namespace zv::backend::core {

inline constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
inline constexpr std::int64_t kContestCloseOffsetMs = 18LL * 60 * 60 * 1000;

// The latest 18:00 UTC at or before nowMs.
std::int64_t latestContestClose(std::int64_t nowMs);
// "2026-12-23" for any time of that UTC day.
std::string utcDate(std::int64_t ms);
// "2026-12-23 17:30 UTC".
std::string utcDateTime(std::int64_t ms);

}  // namespace zv::backend::core
