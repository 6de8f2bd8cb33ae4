/*
 * Builds environments from a lookup function, backed either by getenv or by a map.
 */
#include "platform/system/internal/environment.h"

#include <cstdlib>

namespace zv::sys {

Environment Environment::process() {
  return Environment([](std::string_view name) -> std::optional<std::string> {
    const char* v = std::getenv(std::string(name).c_str());
    // A null result means unset; an empty value is kept as an empty string.
    if (!v) return std::nullopt;
    return std::string(v);
  });
}

Environment Environment::fromTable(std::map<std::string, std::string, std::less<>> table) {
  // The lambda owns the table, so the lookup doesn't depend on the caller's map.
  return Environment([table = std::move(table)](std::string_view name) -> std::optional<std::string> {
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace zv::sys
