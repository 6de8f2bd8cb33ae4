/*
 * Reads whole files into strings and replaces files whole by way of a temporary one. The bounded
 * read opens first and then judges the open descriptor, never the name, so a swap of the file in
 * between changes nothing. The write fills a temporary file, syncs it if asked, renames it and
 * then syncs the folder; that order keeps a half-written file from ever carrying the final name.
 */
#include "platform/system/internal/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zv::sys {

namespace fs = std::filesystem;

namespace {

std::string errnoText(const std::string& what) { return what + ": " + std::generic_category().message(errno); }

// write() may take only part of the bytes: if it takes 4 of 10, the view shrinks to the other 6
// and the loop goes on. A signal before any byte went out (EINTR) is a retry, not a failure.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void syncFolder(const fs::path& dir) {
  // A bare file name has an empty parent path, which means the working directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file gives an empty string, not nullopt: inserting nothing sets the fail bit on
  // `out`, and only `in` is tested.
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

FileRead readRegularFile(const fs::path& file, std::size_t maxBytes, Links links) {
  FileRead out;
  auto refuse = [&](ReadRefusal why, std::string text) {
    out.refusal = why;
    out.error = file.string() + ": " + std::move(text);
    return std::move(out);
  };
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(file.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return refuse(ReadRefusal::Missing, "missing");
    // With O_NOFOLLOW, open() reports a link in the last path component as ELOOP.
    if (errno == ELOOP) return refuse(ReadRefusal::NotRegular, "a link, not a file");
    return refuse(ReadRefusal::Unreadable, std::generic_category().message(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(ReadRefusal::Unreadable, std::generic_category().message(errno));
  if (!S_ISREG(st.st_mode)) return refuse(ReadRefusal::NotRegular, "not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuse(ReadRefusal::TooLarge, tooLarge);
  // One byte more than allowed is asked for, so a file that grew since fstat is still caught.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(ReadRefusal::Unreadable, std::generic_category().message(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got > maxBytes) return refuse(ReadRefusal::TooLarge, tooLarge);
    // A full buffer means the file outgrew its fstat size, so it doubles up to maxBytes + 1. With
    // a size of 10 and a bound of 100 it goes 11, 22, 44, 88, 101.
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
  }
  bytes.resize(got);
  out.bytes = std::move(bytes);
  return out;
}

bool writeFileAtomic(const fs::path& file, std::string_view bytes, mode_t mode, std::string* error, bool syncToDisk) {
  static std::atomic<unsigned> counter{0};
  // Same folder as the target, because rename() cannot cross file systems. The process id and the
  // counter keep concurrent writers apart.
  const fs::path temp =
      file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    if (error) *error = errnoText(temp.string());
    return false;
  }
  // open() lets the umask take bits away from `mode`; fchmod puts them back before any content is
  // written.
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (!syncToDisk || ::fsync(fd) == 0);
  if (!ok && error) *error = errnoText(temp.string());
  // close() can report a late write error, so it counts too, but it does not replace an earlier
  // message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (error) *error = errnoText(temp.string());
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    if (error) *error = errnoText(file.string());
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (syncToDisk) syncFolder(file.parent_path());
  return true;
}

}  // namespace zv::sys
