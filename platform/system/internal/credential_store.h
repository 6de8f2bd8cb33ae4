// Protected storage of the signed-in player's e-mail and password, so the app can sign in again by
// itself at the next start. Never kept in plain text: the desktop keyring (Secret Service) when one
// is reachable, else a file sealed with a key that lives outside the data folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/internal/environment.h"

namespace zv::sys {

struct Credentials {
  std::string email;
  std::string password;
  bool operator==(const Credentials&) const = default;
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // Replaces what was stored. False when nothing could be stored (logged).
  virtual bool store(std::string_view email, std::string_view password) = 0;
  // Nothing when none is stored or what is stored cannot be read back (logged).
  virtual std::optional<Credentials> load() = 0;
  virtual void clear() = 0;
  // "keyring" or "sealed file", for the log and diagnostics.
  virtual std::string_view kind() const = 0;
};

struct CredentialOptions {
  std::filesystem::path dataDir;    // the sealed file: <dataDir>/credentials.sealed
  std::filesystem::path configDir;  // its key: <configDir>/credentials.key; empty = the XDG default
  bool headless = false;
  // A keyring call that has not answered by then is given up and the sealed file used instead.
  std::chrono::milliseconds keyringTimeout{500};
};

// The keyring (with the sealed file as its fallback) when a session bus is announced in the
// environment and the run is not headless and libsecret is built in; the sealed file otherwise.
std::unique_ptr<CredentialStore> makeCredentialStore(const CredentialOptions& options, const Environment& env);

}  // namespace zv::sys
