// Each process hosting the core holds an exclusive lock on a file of its own under the data
// folder for as long as it runs. The kernel drops the lock when the process dies, however it
// dies, so another host can tell that connections recorded by that process are stale.
#pragma once

#include <filesystem>
#include <string>

namespace zv::backend::core {

class HostLock {
 public:
  explicit HostLock(const std::filesystem::path& dataDir);
  ~HostLock();
  HostLock(const HostLock&) = delete;
  HostLock& operator=(const HostLock&) = delete;

  const std::string& id() const { return id_; }

  // True while the host that wrote `hostId` still runs. A dead host's lock file is removed.
  static bool isAlive(const std::filesystem::path& dataDir, const std::string& hostId);

 private:
  std::filesystem::path file_;
  std::string id_;
  int fd_ = -1;
};

}  // namespace zv::backend::core
