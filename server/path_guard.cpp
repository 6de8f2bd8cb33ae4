/*
 * Refuses paths that are too long, hold control characters, or contain an empty, "." or ".." key,
 * checking key by key between slashes.
 */
#include "server/path_guard.h"

namespace zv::server {

std::optional<std::string> refusePath(std::string_view path) {
  if (path.size() > kMaxPathBytes) return "Invalid path: longer than " + std::to_string(kMaxPathBytes) + " bytes";
  // The bytes are read as unsigned: a signed char would make UTF-8 bytes from 0x80 up negative and
  // refuse them as control characters.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) return std::string("Invalid path: it holds a control character");
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  for (;;) {
    auto slash = rest.find('/');
    std::string_view key = rest.substr(0, slash);
    if (key.empty()) return "Invalid path: \"" + std::string(path) + "\" has an empty key";
    if (key == "." || key == "..") return "Invalid path: \"" + std::string(path) + "\" has a \"" + std::string(key) + "\" key";
    if (slash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace zv::server
