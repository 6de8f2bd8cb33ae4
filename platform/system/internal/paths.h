// Where the app keeps things on this computer, following the XDG base directories.
#pragma once

#include <filesystem>
#include <string>

#include "platform/system/internal/environment.h"

namespace zv::sys {

// $XDG_DATA_HOME/zorvana, else ~/.local/share/zorvana.
std::filesystem::path defaultDataDir(const Environment& env);
// $XDG_CONFIG_HOME/zorvana, else ~/.config/zorvana. Holds what must not sit beside the data
// (the key of the sealed credential file).
std::filesystem::path defaultConfigDir(const Environment& env);
// The home folder: $HOME, else the password database's entry for this user.
std::filesystem::path homeDir(const Environment& env);
// The folder of the running executable; empty when it cannot be told.
std::filesystem::path executableDir();

// Creates the folder and its parents when missing; folders created here are owner-only (0700).
bool ensureDir(const std::filesystem::path& dir, std::string* error = nullptr);
// Like ensureDir, and also narrows an existing folder to 0700: for folders that hold secrets.
bool ensurePrivateDir(const std::filesystem::path& dir, std::string* error = nullptr);

// The persistent data folder of the app: everything kept on the device lives under it. Created
// the first time it is asked for, so a run that stores nothing leaves no trace.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // --data-dir when given, else the XDG default.
  static DataFolder resolve(const std::filesystem::path& overrideDir, const Environment& env);

  // Creates the folder on the first call.
  const std::filesystem::path& path() const;
  // Where the folder is (or will be), without creating it.
  const std::filesystem::path& location() const { return dir_; }
  std::filesystem::path file(const std::string& name) const { return path() / name; }

 private:
  std::filesystem::path dir_;
  mutable bool ensured_ = false;
};

}  // namespace zv::sys
