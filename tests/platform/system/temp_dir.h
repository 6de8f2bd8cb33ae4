// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace zv::sys::testing {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/zv-system-XXXXXX";
    if (::mkdtemp(pattern)) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void spit(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs `call` and tells whether it returned within `limit`. A reader blocked on one of `fifos`
// (the fault being tested for) is then let go by opening the FIFO for writing and closing it, so a
// test that finds the hang fails instead of hanging itself.
template <class F>
bool returnsWithoutBlocking(F call, const std::vector<std::filesystem::path>& fifos,
                            std::chrono::seconds limit = std::chrono::seconds(10)) {
  auto done = std::async(std::launch::async, std::move(call));
  if (done.wait_for(limit) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
    for (const auto& fifo : fifos)
      if (int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  return false;
}

inline std::string randomBytes(std::size_t n) {
  std::string bytes(n, '\0');
  std::ifstream("/dev/urandom", std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(n));
  return bytes;
}

}  // namespace zv::sys::testing
