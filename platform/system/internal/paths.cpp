/*
 * Finds the user's data, configuration and home folders and creates them on demand. Both defaults
 * take an XDG variable first and fall back to a folder under the home; both ways of creating a
 * folder share one routine that makes the missing parents. DataFolder settles its path up front
 * and touches the disk only when path() is first called.
 */
#include "platform/system/internal/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/engine/internal/log.h"

namespace zv::sys {

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path; a relative one is to be ignored.
fs::path xdgBase(const Environment& env, std::string_view variable, const char* homeRelative) {
  if (auto v = env.nonEmpty(variable); v && fs::path(*v).is_absolute()) return fs::path(*v);
  fs::path home = homeDir(env);
  if (home.empty()) return {};
  return home / homeRelative;
}

bool makeDirs(const fs::path& dir, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  // Parents one by one, so every folder made here gets 0700 regardless of the umask.
  std::vector<fs::path> missing;
  // Climbs to the nearest existing ancestor, then creates in reverse: with only /a present, /a/b/c
  // collects /a/b/c and /a/b, and makes /a/b first. The root is its own parent, hence the break.
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = it->string() + ": " + std::generic_category().message(errno);
      return false;
    }
  }
  // EEXIST was let through above because another process may have made the folder meanwhile, but a
  // plain file of that name gives it too.
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = dir.string() + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace

fs::path homeDir(const Environment& env) {
  if (auto home = env.nonEmpty("HOME")) return fs::path(*home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with `found` null, so both are tested. pw_dir points into
  // `buffer`; the returned path is a copy.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return fs::path(found->pw_dir);
  return {};
}

fs::path defaultDataDir(const Environment& env) {
  fs::path base = xdgBase(env, "XDG_DATA_HOME", ".local/share");
  return base.empty() ? fs::path("zorvana-data") : base / "zorvana";
}

fs::path defaultConfigDir(const Environment& env) {
  fs::path base = xdgBase(env, "XDG_CONFIG_HOME", ".config");
  // Without a home this stays empty, whereas the data folder falls back to one in the working
  // directory.
  return base.empty() ? fs::path() : base / "zorvana";
}

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

bool ensureDir(const fs::path& dir, std::string* error) { return makeDirs(dir, error); }

bool ensurePrivateDir(const fs::path& dir, std::string* error) {
  if (!makeDirs(dir, error)) return false;
  struct stat st {};
  // 077 covers the group and other bits: 0755 leaves 055 and is narrowed, 0700 leaves 0 and is
  // left alone.
  if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) {
    if (error) *error = dir.string() + ": cannot make it owner-only: " + std::generic_category().message(errno);
    return false;
  }
  return true;
}

DataFolder DataFolder::resolve(const fs::path& overrideDir, const Environment& env) {
  return DataFolder(overrideDir.empty() ? defaultDataDir(env) : overrideDir);
}

const fs::path& DataFolder::path() const {
  if (!ensured_) {
    std::string error;
    if (!ensureDir(dir_, &error)) log::error("data folder unavailable: " + error);
    // Set after a failure as well, so the error is logged once and later calls just return the
    // path.
    ensured_ = true;
  }
  return dir_;
}

}  // namespace zv::sys
