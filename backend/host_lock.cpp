/*
 * Ties a host's life to an flock on hosts/ID.lock: the constructor takes the lock and holds its
 * descriptor, while isAlive tests a host by trying to take the same lock itself.
 */
#include "backend/host_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "backend/credentials.h"

namespace zv::backend::core {

namespace {
std::filesystem::path lockFile(const std::filesystem::path& dataDir, const std::string& id) {
  return dataDir / "hosts" / (id + ".lock");
}
}  // namespace

HostLock::HostLock(const std::filesystem::path& dataDir) : id_(randomAlphanumeric(16)) {
  std::filesystem::create_directories(dataDir / "hosts");
  file_ = lockFile(dataDir, id_);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
    throw std::runtime_error("cannot lock " + file_.string());
}

HostLock::~HostLock() {
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  if (fd_ >= 0) ::close(fd_);
}

bool HostLock::isAlive(const std::filesystem::path& dataDir, const std::string& hostId) {
  std::filesystem::path file = lockFile(dataDir, hostId);
  // Opened without O_CREAT, so asking about an unknown id creates no file.
  int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;  // a host that ended cleanly removed its file
  // An flock belongs to the open file description, so this separate open meets the conflict even
  // when the holder is this same process.
  bool alive = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!alive) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  ::close(fd);
  return alive;
}

}  // namespace zv::backend::core
