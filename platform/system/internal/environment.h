// The process environment as the system services read it. Services take an Environment instead of
// calling getenv, so a test can hand them a table and leave the real environment alone.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zv::sys {

class Environment {
 public:
  using Lookup = std::function<std::optional<std::string>(std::string_view)>;

  // The real environment of this process.
  static Environment process();
  // A fixed table; names not in it are unset.
  static Environment fromTable(std::map<std::string, std::string, std::less<>> table);

  explicit Environment(Lookup lookup) : lookup_(std::move(lookup)) {}

  std::optional<std::string> get(std::string_view name) const { return lookup_(name); }
  // Unset and empty read the same: XDG and locale variables treat an empty value as unset.
  std::optional<std::string> nonEmpty(std::string_view name) const {
    auto v = lookup_(name);
    if (v && v->empty()) return std::nullopt;
    return v;
  }

 private:
  Lookup lookup_;
};

}  // namespace zv::sys
