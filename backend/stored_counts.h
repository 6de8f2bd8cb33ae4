// The sums the backend keeps in records (coin balances, total time, contest wins) are read from
// values an operator or an old client may have written in any form, and must never wrap.
#pragma once

#include <cstdint>
#include <limits>

#include "backend/json.h"

namespace zv::backend::core {

inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// A stored count as an integer: a number (fractions dropped, clamped to 64 bits) or a text that
// is a number ("500"); anything else, absence included, is `fallback`.
std::int64_t storedCount(const Json& value, std::int64_t fallback);

// a + b held within [lo, hi].
std::int64_t clampedSum(std::int64_t a, std::int64_t b, std::int64_t lo = std::numeric_limits<std::int64_t>::min(),
                        std::int64_t hi = std::numeric_limits<std::int64_t>::max());

}  // namespace zv::backend::core
