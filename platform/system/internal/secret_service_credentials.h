// Credentials in the desktop keyring through libsecret. Every call runs on a private GLib main
// context with a deadline: a keyring that does not answer (no daemon, a locked collection waiting
// for a prompt) costs at most the timeout, never a hung start.
#pragma once

#include <chrono>
#include <string>

#include "platform/system/internal/credential_store.h"

namespace zv::sys {

class SecretServiceCredentials : public CredentialStore {
 public:
  // True when this build has libsecret.
  static bool builtIn();

  // `scope` tells apart the players of two data folders on one desktop (two "devices").
  SecretServiceCredentials(std::string scope, std::chrono::milliseconds timeout);

  bool store(std::string_view email, std::string_view password) override;
  std::optional<Credentials> load() override;
  void clear() override;
  std::string_view kind() const override { return "keyring"; }

  // Whether the last call failed to reach the keyring (as opposed to finding nothing) and why.
  bool lastCallFailed() const { return failed_; }
  const std::string& lastError() const { return error_; }

 private:
  std::string scope_;
  std::chrono::milliseconds timeout_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace zv::sys
