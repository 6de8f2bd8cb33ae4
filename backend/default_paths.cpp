/*
 * Picks the data folder from the environment; a variable set to an empty string counts as unset,
 * so the next choice applies.
 */
#include "backend/default_paths.h"

#include <cstdlib>

namespace zv::backend::core {

std::filesystem::path defaultBackendDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zorvana" / "backend";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zorvana" / "backend";
  return std::filesystem::path("zorvana-backend");
}

}  // namespace zv::backend::core
