// Backends in temporary folders for the benchmarks.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "backend/service.h"
#include "backend/service_options.h"

namespace zv::bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("zv-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline backend::core::ServiceOptions benchOptions(const std::filesystem::path& dir) {
  backend::core::ServiceOptions o;
  o.dataDir = dir;
  o.passwordCost = backend::core::PasswordCost::minimum();  // sign-in cost is not what is measured
  o.log = [](std::string_view) {};
  return o;
}

// Records like the hub's: a nickname, a coin balance, a creation time and a score in one game.
inline void fillUsers(backend::core::Service& service, std::int64_t count) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> score(0, 50000);
  std::int64_t i = 0;
  service.bulkLoad("/users", [&](std::string& key, backend::core::Json& value) {
    if (i == count) return false;
    char uid[32];
    std::snprintf(uid, sizeof uid, "u%027lld", static_cast<long long>(i));
    key = uid;
    value = backend::core::Json{{"nickname", "player" + std::to_string(i)},
                                {"coin", 250},
                                {"createdAt", 1798027200000LL + i},
                                {"stacktheblocks", score(rng)}};
    ++i;
    return true;
  });
}

}  // namespace zv::bench
