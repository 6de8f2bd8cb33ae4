/*
 * Opens the key spaces for stored values and provides int arithmetic that stops at the limits
 * instead of wrapping.
 */
#include "games/kit/kit_copy.h"

#include <cstdint>
#include <limits>

namespace zv::tovik {

PrefsSpace appPrefs() { return PrefsStore::instance().defaultSpace(); }

PrefsSpace copyPrefs(const KitCopy& copy) { return PrefsStore::instance().space(copy.keySpace); }

namespace {
// The callers compute in 64 bits, where two ints cannot overflow, so 2147483647 + 1 arrives intact
// and is cut to 2147483647.
int clampToInt(std::int64_t sum) {
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
}  // namespace

int saturatingAdd(int a, int b) { return clampToInt(std::int64_t(a) + std::int64_t(b)); }
int saturatingSub(int a, int b) { return clampToInt(std::int64_t(a) - std::int64_t(b)); }

}  // namespace zv::tovik
