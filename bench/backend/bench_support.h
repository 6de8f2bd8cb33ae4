// Backends in temporary folders for the benchmarks.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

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

}  // namespace zv::bench
